#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace Charactors {

/// One cell of the face sheet, held for a while.
struct ExpressionFrame {
    /// 0 to 31: column index mod 8, row index div 8.
    int index = 0;
    /// Seconds.
    float timer = 0;
};

/// A sequence of face cells.
class Expression {
public:
    std::vector<ExpressionFrame> frames;

    void Play(bool lp);
    /// Moves at most one frame on, keeping the time left over. True when the frame changed.
    bool Update(float delta);
    int GetCurFaceIndex() const;
    bool IsOver() const { return over; }

private:
    bool loop = false;
    bool over = false;
    int curFrameIndex = 0;
    float timer = 0;
};

struct Expressions {
    std::map<std::string, Expression> expressionMap;

    /// Null when there is none of that name.
    Expression* GetExpression(const std::string& name);
};

/// Plays faces on the body's material through "_FaceOffX" and "_FaceOffY", which pick a cell of a sheet of
/// 8 columns and 4 rows. It has eight looping expressions, "0" to "7", one for each column.
class ExpressionPlay : public engine::Component {
public:
    static void Describe(engine::Type<ExpressionPlay>& type);

    /// A name that it does not have changes nothing.
    void Play(const std::string& name);
    void PlayExpression() { Play(index); }
    /// Null falls back to the renderer's own.
    void SetBodyMat(engine::Shared<engine::Material> mat) { bodyMat = std::move(mat); }

private:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;

    void DidWake() override;
    void DidStart() override;
    void FrameStep() override;
    void FlushExpression(int cell);

    Expressions _ExpressionMap;
    engine::Shared<engine::Material> bodyMat;
    Expression* curExpression = nullptr;
    int Faceindex = -1;
    int offsetX = -1;
    int offsetY = -1;
    std::string index = "0";
};

}  // namespace Charactors
