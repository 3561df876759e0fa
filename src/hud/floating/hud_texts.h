#pragma once

#include <map>
#include <string>
#include <vector>

#include "effects/components/timed_components.h"
#include "engine/base/delegate.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {

class CSGUIImage;

/// A text piece of the HUD, not pooled. The plain kind shows nothing by itself.
class CSGUIHUDText : public engine::Component {
public:
    enum eAlignhorizontal : int { eLeft = 0, eCenter = 1 };
    /// The space between two characters, by the first and then the second.
    using Kerning = std::map<char32_t, std::map<char32_t, float>>;

    static void Describe(engine::Type<CSGUIHUDText>& type);

    virtual void Initialize(Kerning kerning);
    virtual void SetText(const std::string& /*text*/) {}
    virtual void SetColor(engine::Color /*color*/) {}

    engine::Handle<engine::RectTransform> this_rectTransform;
    engine::Handle<engine::RectTransform> parent_rectTranform;
    float TextWidth = 0;
    engine::Color BaseColor = engine::kWhite;

protected:
    void TakeOwnRectangle();

    Kerning mKerning;
};

/// Characters drawn as images; its users lay them out.
class CSGUIHUDSpriteText : public CSGUIHUDText {
public:
    static void Describe(engine::Type<CSGUIHUDSpriteText>& type);

    /// Colours the child images in order, up to the first inactive one.
    void SetColor(engine::Color color) override;
    /// Hides every child image.
    void ResetChild();
    /// This kind knows no sprites.
    virtual bool GetSprite(char32_t c, engine::Shared<engine::Sprite>& sprite) const;

    std::vector<engine::Handle<engine::Image>> ChildImages;
    engine::Handle<engine::Node> SpritePrefab;
    int CharWidth = 36;
    float BaseLine = 25;
    eAlignhorizontal mAlignhorizontal = eLeft;

protected:
    void DidWake() override { TakeOwnRectangle(); }
    void DidDisable() override { ResetChild(); }
};

/// A count-down drawn with the sprite text: a formatter shows the time at every interval of game time.
class CSGUISpriteTextCountDown : public CSGUIHUDSpriteText {
public:
    /// The count-down, the seconds passed and the duration.
    using CountDownSetter = engine::Delegate<void(engine::Handle<CSGUISpriteTextCountDown>, float, float)>;
    using EndOfCountDown = engine::Delegate<void(engine::Handle<CSGUISpriteTextCountDown>)>;

    static void Describe(engine::Type<CSGUISpriteTextCountDown>& type);

    /// Calls the formatter at once, every `interval` seconds, and once more with the whole duration; then the
    /// end callback. A new start replaces a running one.
    void StartCountDown(float duration, float interval, CountDownSetter formatter,
                        EndOfCountDown endOfCountDown);
    /// Shows the whole seconds left.
    static void DoCountDownSetter(engine::Handle<CSGUISpriteTextCountDown> cd, float t, float d);
    static void DoEndofCountDown(engine::Handle<CSGUISpriteTextCountDown> cd);

    float Duration = -1;
    float TimePassed = 0;
    std::string LastText;

protected:
    void DidWake() override;

private:
    engine::Routine Tick(float interval);

    CountDownSetter mCountDownSetter;
    EndOfCountDown mEndOfCountDown;
};

/// Text through a UI text.
class CSGUIHUDTextSystemText : public CSGUIHUDText {
public:
    static void Describe(engine::Type<CSGUIHUDTextSystemText>& type);

    void Initialize(Kerning kerning) override;
    void SetText(const std::string& text) override;
    void SetColor(engine::Color color) override;

    engine::Handle<engine::Text> mText;
};

/// A creature's entry name with its icon, which destroys itself after a while.
class CSGUIHUDEntryName : public GameEffects::DelayKillSelf {
public:
    static void Describe(engine::Type<CSGUIHUDEntryName>& type);

    void SetIcon(const std::string& name);

    engine::Handle<CSGUIImage> Icon;
};

}  // namespace CSGUI
