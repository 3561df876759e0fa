/*
 * Shows an integer as a row of image objects, one per decimal digit. SetText splits the number,
 * reuses the records it already holds, takes further ones from a pool shared by all instances and
 * returns the surplus to it. Each record keeps its cloned object while pooled, so a later text can
 * show it again without cloning.
 */
#include "ui/widgets/bars/sprite_digits.h"

#include <cmath>
#include <deque>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUSpriteText, engine::Component);
REGISTER_CLASS(CSGUINumberSpriteTextBar, engine::Component);
REGISTER_CLASS(CSGUICNNumberSpriteTextBar, engine::Component);

CSGUSpriteText::Sprites CSGUSpriteText::s_sprites;

namespace {

// Records join at the back and leave from the front. A pooled record is owned by this queue alone
// once its text has let go of it.
std::deque<std::shared_ptr<CSGUSpriteText::SriteText>>& Pool() {
    static std::deque<std::shared_ptr<CSGUSpriteText::SriteText>> pool;
    return pool;
}

}  // namespace

std::shared_ptr<CSGUSpriteText::SriteText> CSGUSpriteText::SriteText::CreatSriteText(
    const engine::Node& prototype, engine::Transform& parent, int value) {
    std::shared_ptr<SriteText> record;
    if (Pool().empty()) {
        record = std::make_shared<SriteText>();
    } else {
        record = Pool().front();
        Pool().pop_front();
    }
    record->Init(prototype, parent, value);
    return record;
}

void CSGUSpriteText::SriteText::Creat(const engine::Node& prototype, engine::Transform& parent) {
    // The prototype matters only when there is no live object; a record from the pool keeps the
    // object it was first cloned with.
    if (!m_object) {
        m_object = engine::Clone(prototype);
        // A digit whose object died shows nothing yet.
        m_value = -1;
    }
    m_object->SetParent(&parent.GetNode(), engine::Placement::KeepWorld);
    m_object->SetActive(true);
}

void CSGUSpriteText::SriteText::SetValue(int value) {
    // The prototype has to carry an Image. A digit that is already shown, or lies outside 0 to 9,
    // leaves the picture as it is.
    if (value < 0 || value >= kDigits || value == m_value) {
        return;
    }
    m_object->GetComponent<engine::Image>()->SetOverrideSprite(s_sprites[value]);
    m_value = value;
}

void CSGUSpriteText::SriteText::Init(const engine::Node& prototype, engine::Transform& parent, int value) {
    Creat(prototype, parent);
    SetValue(value);
}

void CSGUSpriteText::SriteText::DeleSelf() {
    if (m_object) {
        m_object->SetActive(false);
        // Detaching takes the object out of the old text's subtree before another text can claim
        // the record.
        m_object->SetParent({}, engine::Placement::KeepWorld);
    }
    Pool().push_back(shared_from_this());
}

std::size_t CSGUSpriteText::PooledCount() {
    return Pool().size();
}

void CSGUSpriteText::Describe(engine::Type<CSGUSpriteText>& type) {
    type.Field("_Srites", &CSGUSpriteText::_Srites).Field("o", &CSGUSpriteText::o);
}

void CSGUSpriteText::DidWake() {
    // Stops at the shorter list, so a short _Srites leaves the later shared sprites as they were.
    for (std::size_t i = 0; i < s_sprites.size() && i < _Srites.size(); ++i) {
        s_sprites[i] = _Srites[i];
    }
}

void CSGUSpriteText::SetText(int value) {
    if (value == m_value) {
        return;
    }
    m_value = value;
    const std::string digits = engine::Format("{0}", value);
    const std::size_t count = digits.size();
    while (_spriteTexts.size() > count) {
        // This copy keeps the record alive between the erase and DeleSelf, which needs a shared
        // owner for shared_from_this.
        const std::shared_ptr<SriteText> released = _spriteTexts[count];
        _spriteTexts.erase(_spriteTexts.begin() + static_cast<std::ptrdiff_t>(count));
        released->DeleSelf();
    }
    int rest = value;
    for (std::size_t k = 0; k < count; ++k) {
        // Peels digits from the left: 4207 has powers 1000, 100, 10 and 1, giving 4 (rest 207), 2
        // (rest 7), 0 and 7.
        const int power = engine::Truncate<int>(std::pow(10.0, static_cast<double>(count - 1 - k)));
        const int digit = rest / power;
        rest %= power;
        if (k < _spriteTexts.size()) {
            _spriteTexts[k]->Creat(*o, GetTransform());
            _spriteTexts[k]->SetValue(digit);
        } else {
            _spriteTexts.push_back(SriteText::CreatSriteText(*o, GetTransform(), digit));
        }
    }
}

void CSGUINumberSpriteTextBar::SetNumber(int) {
    engine::LogError("这个API已经废弃");
}

}  // namespace CSGUI
