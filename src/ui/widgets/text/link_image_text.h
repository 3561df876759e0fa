#pragma once

#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/text/text.h"

namespace engine {
class Image;
}

namespace CSGUI {

/// The label of chat messages. It reads links, <a;text;colour;value;/>, which it colours, underlines and
/// reports when clicked, and inline pictures, <quad size=N ani=name/>, over which it places image objects.
class LinkImageText : public engine::Text, public engine::PointerClickHandler {
public:
    enum PrefabTypeEnum : int {
        ChatFullLeft = 0,
        ChatFullRight = 1,
        ChatFullMid = 2,
        ChatQuick = 3,
        Else = 4
    };

    /// One link of the current text. Indices are of vertices of the rendered text, four to a UTF-16 unit.
    struct HrefInfo {
        int startIndex = 0;
        int endIndex = 0;
        std::string name;
        std::string val;
        engine::Color color = engine::kWhite;
        /// In the label's local space, one a line.
        std::vector<engine::Rect> boxes;
    };

    static void Describe(engine::Type<LinkImageText>& type);

    /// Assigning goes through the markup; reading gives what the label renders.
    void SetText(std::string text) override { SetRawText(std::move(text)); }
    const std::string& rawText() const { return m_rawText; }
    void SetRawText(std::string value);

    /// Spaces outside tags become no-break spaces, so that lines do not break inside a message's words.
    static std::string SpaceHand(std::string_view input);
    virtual std::string GetOutputText(std::string_view output_text);
    void UpdateQuadImage(std::string_view rendered);

    /// The link with a box around a point of the label's local space, or none.
    const HrefInfo* LinkAt(engine::Vector2 local_point) const;
    void OnPointerClick(engine::EventData& event) override;

    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    const std::vector<int>& ImagesVertexIndex() const { return m_ImagesVertexIndex; }
    const std::vector<engine::Handle<engine::Image>>& ImagesPool() const { return m_ImagesPool; }

    PrefabTypeEnum PrefabType = Else;
    engine::Handle<engine::Image> ImagePrefab;
    engine::Vector2 ImageAlign{0, 1};
    float bias = 0.8f;

protected:
    void PopulateMesh(engine::MeshBuilder& mesh) override;

private:
    void PlaceImages(engine::MeshBuilder& mesh);
    void FindBoxes(const engine::MeshBuilder& mesh);
    void Underline(engine::MeshBuilder& mesh) const;

    std::vector<engine::Handle<engine::Image>> m_ImagesPool;
    std::vector<int> m_ImagesVertexIndex;
    std::vector<HrefInfo> m_HrefInfos;
    std::string m_rawText;
    std::string m_thisName;
    /// The chat row that holds the label, once a text has been given.
    engine::Handle<engine::Component> _parentCompoment;
};

}  // namespace CSGUI
