#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace CSGUI {

class CSGUIUISkinLoader;

/// What scripts use to reach into the UI objects they hold: finders by child path, and small services that
/// the script language lacks. It keeps no state.
class UIHelper {
public:
    /// Names separated by "/", each looked up among the direct children of the node before, active or not.
    /// The root itself is no part of the path. Empty when a name leads nowhere.
    static engine::Handle<engine::Node> FindNode(const engine::Node& root, std::string_view path);

    /// The first T, or a class derived from it, on the node at the path. Empty when there is none.
    template <class T>
    static engine::Handle<T> FindComponent(const engine::Node& root, std::string_view path) {
        const engine::Handle<engine::Node> node = FindNode(root, path);
        return node ? node->GetComponent<T>() : nullptr;
    }

    /// Detached at once and destroyed at the end of the frame.
    static void DestoryAllChildren(engine::Node& root);
    /// Makes sure that the object has a raw image and a skin loader showing in it.
    static engine::Handle<CSGUIUISkinLoader> AddCSGUIUISkinLoaderCompoment(engine::Node& node);

    /// Reads "#RRGGBB", skipping the first character unread; alpha is 1. Raises FormatError for anything
    /// shorter or for characters that are no hexadecimal digits.
    static engine::Color HTMLRGBTOColor(std::string_view text);

    /// Whole numbers with the group separator of the device's number format, halves away from zero.
    static std::string FormatToThousands(double number);
    /// One text per 16-bit unit, so a character outside the basic plane gives two.
    static std::vector<std::string> SplitString(std::string_view text);
    /// Raises IndexError outside the text.
    static std::string GetStrIndex(std::string_view text, int index);
    static int GetStrLen(std::string_view text);
    static bool RegexIsMatch(std::string_view input, std::string_view pattern);
    /// The groups of the first match by number, 0 the whole match. A group that took no part gives the
    /// empty text; no match gives 0 alone, empty.
    static std::map<int, std::string> RegexMatch(std::string_view input, std::string_view pattern);
    /// "Android", "iOS" or "Else".
    static std::string GetPlatform();
};

}  // namespace CSGUI
