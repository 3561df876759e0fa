/*
 * Animates a face by moving two texture offsets on a material from cell to cell. DidWake builds
 * eight expressions, named "0" to "7", and settles which material to use; Play picks one,
 * FrameStep advances it, and FlushExpression turns its cell into offsets. curExpression points
 * into _ExpressionMap, so an entry must not be removed while it is playing.
 */
#include "actor/anim/expression_play.h"

#include "engine/base/time.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/types/type.h"

namespace Charactors {

REGISTER_CLASS(ExpressionPlay, engine::Component);

namespace {

constexpr float kColumnStep = 0.125f;
constexpr float kTopRow = 0.75f;
constexpr float kRowStep = 0.25f;
constexpr int kExpressionCount = 8;

/// Down the column and back up, then a long hold on the first row.
Expression BuiltIn(int column) {
    Expression expression;
    // For column 2 the cells are 2, 10, 18, 26, 18, 10, 2, and one round lasts 2.57 in the units
    // of the frame time.
    expression.frames = {{column, 0.05f},      {column + 8, 0.05f},   {column + 16, 0.05f},
                         {column + 24, 0.25f}, {column + 16, 0.025f}, {column + 8, 0.025f},
                         {column, 2.12f}};
    return expression;
}

}  // namespace

void Expression::Play(bool lp) {
    // An expression without frames is over at once, which keeps Update from indexing an empty
    // list.
    if (frames.empty()) {
        over = true;
        return;
    }
    loop = lp;
    over = false;
    curFrameIndex = 0;
    timer = 0;
}

bool Expression::Update(float delta) {
    if (over || frames.empty()) {
        return false;
    }
    timer += delta;
    const float hold = frames[curFrameIndex].timer;
    if (timer <= hold) {
        return false;
    }
    // The surplus is carried over to keep the pace: with a hold of 0.05, a timer of 0.04 and a
    // step of 0.03, 0.02 goes to the next frame. Each call advances one frame at most, so a long
    // step is caught up over the following calls.
    timer -= hold;
    if (++curFrameIndex >= static_cast<int>(frames.size())) {
        if (!loop) {
            // The index goes back to the last frame, so GetCurFaceIndex stays in range and the
            // face keeps its final cell.
            curFrameIndex = static_cast<int>(frames.size()) - 1;
            over = true;
            return false;
        }
        curFrameIndex = 0;
    }
    return true;
}

int Expression::GetCurFaceIndex() const {
    return frames.empty() ? -1 : frames[curFrameIndex].index;
}

Expression* Expressions::GetExpression(const std::string& name) {
    const auto found = expressionMap.find(name);
    return found == expressionMap.end() ? nullptr : &found->second;
}

void ExpressionPlay::Describe(engine::Type<ExpressionPlay>& type) {
    type.Field("index", &ExpressionPlay::index).Field("bodyMat", &ExpressionPlay::bodyMat);
}

void ExpressionPlay::DidWake() {
    _ExpressionMap.expressionMap.clear();
    for (int column = 0; column < kExpressionCount; ++column) {
        _ExpressionMap.expressionMap.emplace(std::to_string(column), BuiltIn(column));
    }
    // A material that is already assigned is used as it is; only otherwise is the renderer on this
    // node asked for one.
    if (!bodyMat) {
        if (const engine::Handle<engine::Renderer> renderer = GetComponent<engine::Renderer>()) {
            bodyMat = renderer->OwnMaterial();
        }
    }
}

void ExpressionPlay::DidStart() {
    PlayExpression();
}

void ExpressionPlay::Play(const std::string& name) {
    Expression* expression = _ExpressionMap.GetExpression(name);
    // An unknown name leaves the current expression playing and index unchanged.
    if (!expression) {
        return;
    }
    curExpression = expression;
    curExpression->Play(true);
    index = name;
    FlushExpression(curExpression->GetCurFaceIndex());
}

void ExpressionPlay::FrameStep() {
    if (curExpression && curExpression->Update(engine::Time::Delta())) {
        FlushExpression(curExpression->GetCurFaceIndex());
    }
}

void ExpressionPlay::FlushExpression(int cell) {
    if (cell >= 0) {
        Faceindex = cell;
        // With eight columns, cell 26 lies in column 2 and row 3, which gives the offsets 0.25 and
        // 0. Rows count down from kTopRow.
        const int column = cell % kColumns;
        const int row = cell / kColumns;
        // Each offset is written only when it changes, so moving down one column touches just
        // "_FaceOffY".
        if (column != offsetX) {
            offsetX = column;
            if (bodyMat) {
                bodyMat->SetFloat("_FaceOffX", static_cast<float>(column) * kColumnStep);
            }
        }
        if (row != offsetY) {
            offsetY = row;
            if (bodyMat) {
                bodyMat->SetFloat("_FaceOffY", kTopRow - kRowStep * static_cast<float>(row));
            }
        }
    } else if (cell != Faceindex) {
        Faceindex = cell;
        // No real cell has column or row -1, so the next valid cell is sure to write both offsets
        // again.
        offsetX = -1;
        offsetY = -1;
        if (bodyMat) {
            bodyMat->SetFloat("_FaceOffX", -1);
        }
    }
}

}  // namespace Charactors
