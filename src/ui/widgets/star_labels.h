#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace CSGUI {

/// A star rating: a row of empty sockets with solid stars over them.
class IStarLabel {
public:
    virtual ~IStarLabel() = default;
    virtual void SetStarActive(bool active) = 0;
    virtual void InitStar(int total_num, int solid_num) = 0;
    virtual void SetStarLabel(int total_num, int star_num) = 0;
    virtual void SetStarNum(int num) = 0;
    virtual void SetTotalNum(int num) = 0;
};

/// Switches prepared star objects on and off. A count beyond the objects is logged and changes nothing.
class CSGUIStarBase : public engine::Component, public IStarLabel {
public:
    static void Describe(engine::Type<CSGUIStarBase>& type);

    void SetGroundStarNum(int number);
    void SetStarNum(int number) override;
    /// Counts from 1.
    void SetSingleStar(int number, bool isotherfalse);
    void SetSingleGroundStar(int number, bool isotherfalse);
    void SetStarActive(bool active) override;
    void InitStar(int total, int solid) override { SetStarLabel(total, solid); }
    void SetStarLabel(int total, int solid) override;
    void SetTotalNum(int number) override { SetGroundStarNum(number); }

    void text1() { SetGroundStarNum(curnumber); }
    void text2() { SetStarNum(curnumber); }
    void text3() { SetSingleStar(curnumber, otherActive); }
    void text4() { SetSingleGroundStar(curnumber, otherActive); }

    std::vector<engine::Handle<engine::Node>> Star;
    std::vector<engine::Handle<engine::Node>> GroundStar;
    int curnumber = 0;
    bool otherActive = false;
};

/// Draws both rows as tiled images, and animates a change of the solid count one star at a time with a star
/// that pops in or shrinks away.
class CSGUIStarLabel : public engine::Component, public IStarLabel {
public:
    static void Describe(engine::Type<CSGUIStarLabel>& type);

    void SetTotalNum(int num) override;
    void _SetStarNum(int num);
    void SetStarNum(int num) override;
    /// Draws at once, ending an animation.
    void InitStar(int total, int solid) override;
    void SetStarLabel(int total, int star) override;
    void Init();
    void SetStarActive(bool active) override;
    void DoAddSolidStar(float duration);
    void OnAddShowSolidStar();

    int SolidNum() const { return _starSolidNum; }
    int DestinationNum() const { return _destSolidNum; }

    engine::Handle<engine::Image> _starFrame;
    engine::Handle<engine::Image> _starSolid;
    engine::Handle<engine::RectTransform> _EffectStar;
    int _starTotalNum = 1;
    int _starSolidNum = 0;
    float _delayTime = 0.5f;
    float _unitWidth = 0;
    float _unitHeight = 0;

protected:
    void DidWake() override { Init(); }
    void WillDestroy() override;

private:
    void SizeRow(engine::Image* row, int count) const;
    engine::Vector3 UnitScale(const engine::Image& image) const;

    int _destSolidNum = 0;
};

}  // namespace CSGUI
