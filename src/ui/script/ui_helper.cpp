#include "ui/script/ui_helper.h"

#include "engine/base/error.h"
#include "engine/base/text/number_format.h"
#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/device/device.h"
#include "ui/images/texture_loaders.h"

namespace CSGUI {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

float HexChannel(std::string_view text, std::size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        throw engine::FormatError("{0} is no colour", text);
    }
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

engine::Handle<engine::Node> UIHelper::FindNode(const engine::Node& root, std::string_view path) {
    engine::Handle<engine::Node> node(const_cast<engine::Node*>(&root));
    std::size_t start = 0;
    while (node) {
        const std::size_t slash = path.find('/', start);
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        engine::Handle<engine::Node> found;
        for (engine::Node* child = node->FirstChild(); child != nullptr; child = child->NextSibling()) {
            if (child->Name() == name) {
                found = child;
                break;
            }
        }
        node = found;
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return node;
}

void UIHelper::DestoryAllChildren(engine::Node& root) {
    const int count = root.ChildCount();
    for (int i = 0; i < count && root.ChildCount() > 0; ++i) {
        const engine::Handle<engine::Node> child = root.Child(0);
        child->SetParent({}, engine::Placement::KeepLocal);
        engine::Destroy(child);
    }
}

engine::Handle<CSGUIUISkinLoader> UIHelper::AddCSGUIUISkinLoaderCompoment(engine::Node& node) {
    const engine::Handle<engine::RawImage> image = node.GetOrAddComponent<engine::RawImage>();
    const engine::Handle<CSGUIUISkinLoader> loader = node.GetOrAddComponent<CSGUIUISkinLoader>();
    loader->rawImage = image;
    return loader;
}

engine::Color UIHelper::HTMLRGBTOColor(std::string_view text) {
    constexpr std::size_t kLength = 7;
    if (text.size() < kLength) {
        throw engine::FormatError("{0} is no colour", text);
    }
    return {HexChannel(text, 1), HexChannel(text, 3), HexChannel(text, 5), 1};
}

std::string UIHelper::FormatToThousands(double number) {
    return engine::FormatNumber(number, "N0");
}

std::vector<std::string> UIHelper::SplitString(std::string_view text) {
    const std::u16string units = engine::ToUtf16(text);
    std::vector<std::string> parts;
    parts.reserve(units.size());
    for (const char16_t unit : units) {
        parts.push_back(engine::ToUtf8(std::u16string_view(&unit, 1)));
    }
    return parts;
}

std::string UIHelper::GetStrIndex(std::string_view text, int index) {
    const std::u16string units = engine::ToUtf16(text);
    return engine::ToUtf8(std::u16string_view(&engine::At(units, index), 1));
}

int UIHelper::GetStrLen(std::string_view text) {
    return engine::Utf16Length(text);
}

bool UIHelper::RegexIsMatch(std::string_view input, std::string_view pattern) {
    return engine::Regex(pattern).Find(input).has_value();
}

std::map<int, std::string> UIHelper::RegexMatch(std::string_view input, std::string_view pattern) {
    const std::optional<engine::RegexMatch> match = engine::Regex(pattern).Find(input);
    std::map<int, std::string> groups;
    if (!match) {
        groups.emplace(0, std::string());
        return groups;
    }
    for (std::size_t k = 0; k < match->groups.size(); ++k) {
        groups.emplace(static_cast<int>(k), std::string(match->groups[k]));
    }
    return groups;
}

std::string UIHelper::GetPlatform() {
    switch (engine::Device::Current().GetPlatform()) {
        case engine::Platform::Android:
            return "Android";
        case engine::Platform::Ios:
            return "iOS";
        default:
            return "Else";
    }
}

}  // namespace CSGUI
