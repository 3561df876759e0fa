/*
 * Keeps textures, render targets and meshes in GL and brings them up to date when they are bound.
 * The free functions at the end fetch an asset's GL object from its slot through Resource::In,
 * which makes a new one when the slot is empty or holds one from another context. TextureObject
 * and MeshObject remember what they last sent, as parameters or revisions, so a bind uploads just
 * the differences. Their destructors delete GL names only while the context is still theirs,
 * because a later context may use the same numbers for other objects.
 */
#include "engine/render/gl/gl_storage.h"

#include <bit>
#include <cstddef>
#include <optional>

#include <GLES3/gl3.h>

#include "engine/base/text/text.h"
#include "engine/math/scalar.h"
#include "engine/render/gl/gl_resource.h"
#include "engine/render/view/quality_settings.h"

namespace engine::gl {
namespace {

// Passed as the parameter name in Apply, behind HasAnisotropy(); a context without the extension
// would answer it with GL_INVALID_ENUM.
constexpr GLenum kMaxAnisotropy = 0x84FE;
constexpr float kAnisotropy = 4;

// The first call asks GL and so needs a current context; later calls reuse the answer.
bool HasAnisotropy() {
    static const bool has = Contains(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                     "GL_EXT_texture_filter_anisotropic");
    return has;
}

class TextureObject final : public Resource {
public:
    // The cast decides the kind once: whatever is not an ImageTexture is treated as a
    // RenderTexture. Either way the new texture stays bound to the active unit.
    explicit TextureObject(const Texture& texture) : m_image(dynamic_cast<const ImageTexture*>(&texture)) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        if (m_image) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, m_image->PixelsToUpload().pixels.data());
            m_image->DidUpload();
        } else {
            MakeFramebuffer(static_cast<const RenderTexture&>(texture));
        }
    }

    ~TextureObject() override {
        if (IsLive()) {
            // GL ignores the name 0 here, so an image, which has no framebuffer or depth buffer,
            // needs no test of its own.
            glDeleteFramebuffers(1, &m_framebuffer);
            glDeleteRenderbuffers(1, &m_depth);
            glDeleteTextures(1, &m_texture);
        }
    }

    GLuint Framebuffer() const { return m_framebuffer; }

    // The order matters: UploadChanges may reset m_parameters, and the comparison at the end then
    // fails and has Apply rebuild the mipmaps from the new pixels.
    void Bind(const Texture& texture) {
        glBindTexture(GL_TEXTURE_2D, m_texture);
        Parameters wanted{texture.GetSampling()};
        // MakeFramebuffer allocates a single level, so a render texture cannot have mipmaps,
        // whatever its sampling asks for.
        wanted.sampling.mipmaps &= m_image != nullptr;
        if (m_image) {
            UploadChanges();
        }
        if (wanted.sampling.mipmaps) {
            const QualitySettings& quality = QualitySettings::Current();
            // The length of the full mipmap chain. For 256 by 64 the larger side is 256, whose bit
            // width is 9, so first_level is held within 0 to 8, and level 8 is the 1 by 1 picture.
            const int levels = static_cast<int>(
                std::bit_width(static_cast<unsigned>(std::max(texture.Width(), texture.Height()))));
            wanted.first_level = Clamp(quality.texture_limit, 0, levels - 1);
            wanted.anisotropic = quality.anisotropic_filtering;
        }
        // An empty m_parameters differs from any wanted value, so the first bind always applies.
        if (m_parameters != wanted) {
            Apply(wanted);
        }
    }

private:
    struct Parameters {
        Sampling sampling;
        int first_level = 0;
        bool anisotropic = false;

        friend bool operator==(const Parameters&, const Parameters&) = default;
    };

    // Expects m_texture to be bound already, as the constructor leaves it, and puts back the
    // framebuffer that was bound before.
    void MakeFramebuffer(const RenderTexture& target) {
        const GLenum format = target.GetFormat() == PixelFormat::Rgb565 ? GL_RGB565 : GL_RGBA8;
        glTexStorage2D(GL_TEXTURE_2D, 1, format, target.Width(), target.Height());
        // A texture may be sampled for the first time in the middle of somebody else's picture.
        GLint previous = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        if (target.HasDepth()) {
            glGenRenderbuffers(1, &m_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        }
        // New storage has undefined contents, so it starts as transparent black with depth 1 and
        // stencil 0. Clears obey the write masks, which therefore have to be opened first.
        constexpr GLfloat kNothing[4] = {};
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearBufferfv(GL_COLOR, 0, kNothing);
        glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, previous);
    }

    // Sends whole rows, from first up to but not including end. With rows 10 to 14 of a picture
    // 256 wide, four rows go over, starting at pixel 2560.
    void UploadChanges() {
        const auto [first, end] = m_image->ChangedRows();
        if (first != end) {
            const Picture& picture = m_image->PixelsToUpload();
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, picture.width, end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                            picture.pixels.data() + std::ptrdiff_t{first} * picture.width);
            m_image->DidUpload();
            // The smaller levels still show the old pixels. Forgetting the parameters makes Bind
            // call Apply, which generates them again.
            m_parameters.reset();
        }
    }

    void Apply(const Parameters& parameters) {
        const auto [filter, wrap, mipmaps] = parameters.sampling;
        if (mipmaps) {
            // Mipmaps are generated from the base level, which an earlier Apply may have raised.
            // Without going back to 0 the new chain would start from an outdated smaller level.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        const bool linear = filter == TextureFilter::Linear;
        const GLint near = linear ? GL_LINEAR : GL_NEAREST;
        const GLint far = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        const GLint edge = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, near);
        // A mipmap filter on a texture with one level would make it incomplete, so the plain
        // filter is used there.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? far : near);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
        // Comes after the generation and hides the larger levels: with first_level 1, a texture
        // 512 wide is sampled from its 256 wide level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, parameters.first_level);
        if (HasAnisotropy()) {
            // The value 1 is written too, so that turning the setting off undoes an earlier
            // kAnisotropy.
            glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy,
                            parameters.anisotropic && linear ? kAnisotropy : 1);
        }
        m_parameters = parameters;
    }

    /// Null for a render texture.
    const ImageTexture* m_image;
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
    // What GL was last given; empty before the first Apply and after new pixels.
    std::optional<Parameters> m_parameters;
};

// A vertex array with its vertex, index and skin buffers. Revisions tell Bind whether nothing, a
// part or the whole mesh has to be sent.
class MeshObject final : public Resource {
public:
    MeshObject() {
        glGenVertexArrays(1, &m_array);
        glGenBuffers(BufferCount, m_buffers);
        // The array must be bound first, because it records the index buffer and each attribute's
        // source buffer. The buffers get their contents in Bind, under the same names, so these
        // records stay valid.
        glBindVertexArray(m_array);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[Indices]);
        // The locations are those of assets/shaders/include/engine.glsl.
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Vertices]);
        Attribute<Vertex>(0, 3, offsetof(Vertex, position));
        Attribute<Vertex>(1, 3, offsetof(Vertex, normal));
        Attribute<Vertex>(2, 4, offsetof(Vertex, color), GL_UNSIGNED_BYTE, /*normalized=*/true);
        Attribute<Vertex>(3, 2, offsetof(Vertex, uv0));
        Attribute<Vertex>(4, 2, offsetof(Vertex, uv1));
        Attribute<Vertex>(5, 2, offsetof(Vertex, uv2));
        Attribute<Vertex>(6, 2, offsetof(Vertex, uv3));
        Attribute<Vertex>(7, 4, offsetof(Vertex, tangent));
    }

    ~MeshObject() override {
        if (IsLive()) {
            glDeleteVertexArrays(1, &m_array);
            glDeleteBuffers(BufferCount, m_buffers);
        }
    }

    void Bind(const Mesh& mesh) {
        glBindVertexArray(m_array);
        if (m_revision == mesh.Revision()) {
            return;
        }
        // Has to be read before m_revision is overwritten: a first upload is static, while a mesh
        // that changes again is taken to be dynamic.
        const GLenum usage = m_revision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        m_revision = mesh.Revision();
        const VertexRange changed = mesh.TakeChangedVertices();
        // The exchange stores the new revision and returns the old one. Equal shapes mean that the
        // existing buffers still have the right size for a partial update.
        if (std::exchange(m_shape_revision, mesh.ShapeRevision()) == mesh.ShapeRevision()) {
            // The same number of vertices: only what moved or took new indices goes over again.
            if (std::exchange(m_index_revision, mesh.IndexRevision()) != mesh.IndexRevision()) {
                Upload(GL_ELEMENT_ARRAY_BUFFER, Indices, mesh.Data().indices, GL_DYNAMIC_DRAW);
            }
            if (!changed.IsEmpty()) {
                glBindBuffer(GL_ARRAY_BUFFER, m_buffers[Vertices]);
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(changed.first * sizeof(Vertex)),
                                static_cast<GLsizeiptr>((changed.end - changed.first) * sizeof(Vertex)),
                                mesh.Data().vertices.data() + changed.first);
            }
            return;
        }
        // The full upload includes the indices; without noting their revision here, the next
        // partial update would send them again.
        m_index_revision = mesh.IndexRevision();
        Upload(GL_ELEMENT_ARRAY_BUFFER, Indices, mesh.Data().indices, usage);
        Upload(GL_ARRAY_BUFFER, Vertices, mesh.Data().vertices, usage);
        if (mesh.Data().skin.empty()) {
            // A mesh may lose its skin between two shapes, so attributes enabled earlier have to
            // be switched off again.
            glDisableVertexAttribArray(kBones);
            glDisableVertexAttribArray(kWeights);
        } else {
            Upload(GL_ARRAY_BUFFER, Skin, mesh.Data().skin, usage);
            // Upload has just bound the skin buffer, which is the one that Attribute records. The
            // bone numbers are not normalized, so a byte of 7 reaches the shader as 7.0.
            Attribute<SkinWeights>(kBones, 4, offsetof(SkinWeights, bones), GL_UNSIGNED_BYTE);
            Attribute<SkinWeights>(kWeights, 4, offsetof(SkinWeights, weights));
        }
    }

private:
    // The values index m_buffers, so BufferCount has to stay last.
    enum Buffer { Vertices, Indices, Skin, BufferCount };
    static constexpr GLuint kBones = 8;
    static constexpr GLuint kWeights = 9;

    // Describes an attribute of the buffer now bound to GL_ARRAY_BUFFER, in the vertex array now
    // bound. The stride is the size of a whole Item.
    template <class Item>
    static void Attribute(GLuint location, int size, std::size_t offset, GLenum type = GL_FLOAT,
                          bool normalized = false) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, normalized, sizeof(Item),
                              reinterpret_cast<void*>(offset));
    }

    // Replaces the buffer's whole storage and leaves it bound to the target.
    template <class Item>
    void Upload(GLenum target, Buffer buffer, const std::vector<Item>& items, GLenum usage) {
        glBindBuffer(target, m_buffers[buffer]);
        glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(Item)), items.data(), usage);
    }

    GLuint m_array = 0;
    GLuint m_buffers[BufferCount] = {};
    // Revisions of the mesh as last uploaded; 0 stands for nothing sent yet.
    std::uint64_t m_revision = 0;
    std::uint64_t m_shape_revision = 0;
    std::uint64_t m_index_revision = 0;
};

}  // namespace

void BindTexture(const Texture& texture) {
    Resource::In<TextureObject>(texture.Gpu(), texture).Bind(texture);
}

void BindMesh(const Mesh& mesh) {
    Resource::In<MeshObject>(mesh.Gpu()).Bind(mesh);
}

void BindFramebuffer(const RenderTexture& target) {
    // The object is made before the outer call runs, so the framebuffer that its constructor puts
    // back does not displace this one.
    glBindFramebuffer(GL_FRAMEBUFFER, Resource::In<TextureObject>(target.Gpu(), target).Framebuffer());
}

}  // namespace engine::gl
