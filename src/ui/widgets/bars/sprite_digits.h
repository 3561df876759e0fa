#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

namespace CSGUI {

/// Draws a whole number with one image per digit. The digit objects are pooled for all instances, which draw
/// with the sprites of the instance that woke last. The template lays the digits out.
class CSGUSpriteText : public engine::Component {
public:
    static constexpr int kDigits = 10;
    using Sprites = std::array<engine::Shared<engine::Sprite>, kDigits>;

    /// One shown digit. Released records wait in a pool for any instance to take them.
    class SriteText : public std::enable_shared_from_this<SriteText> {
    public:
        /// The oldest pooled record, or a new one.
        static std::shared_ptr<SriteText> CreatSriteText(const engine::Node& prototype,
                                                         engine::Transform& parent, int value);
        /// Makes the object when it has none, or when it has died, and places it under `parent`.
        void Creat(const engine::Node& prototype, engine::Transform& parent);
        void SetValue(int value);
        void Init(const engine::Node& prototype, engine::Transform& parent, int value);
        /// Deactivates and detaches the object, which lives on, and pools the record.
        void DeleSelf();

        engine::Handle<engine::Node> Object() const { return m_object; }
        int Value() const { return m_value; }

    private:
        engine::Handle<engine::Node> m_object;
        int m_value = -1;
    };

    static void Describe(engine::Type<CSGUSpriteText>& type);

    static const Sprites& SharedSprites() { return s_sprites; }
    /// The records that wait for reuse, oldest first.
    static std::size_t PooledCount();

    int text() const { return m_value; }
    /// A negative number is not drawn sensibly.
    void SetText(int value);

    std::vector<engine::Shared<engine::Sprite>> _Srites =
        std::vector<engine::Shared<engine::Sprite>>(kDigits);
    engine::Handle<engine::Node> o;
    std::vector<std::shared_ptr<SriteText>> _spriteTexts;

protected:
    void DidWake() override;

private:
    static Sprites s_sprites;

    int m_value = 0;
};

/// Withdrawn: says so in the log.
class CSGUINumberSpriteTextBar : public engine::Component {
public:
    void SetNumber(int number);
};

/// Withdrawn: does nothing.
class CSGUICNNumberSpriteTextBar : public engine::Component {
public:
    void SetNumber(int) {}
    void SpawnSpriteText(const std::string&) {}
};

}  // namespace CSGUI
