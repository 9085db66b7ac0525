// The OpenGL 3.3 core / ES 3.0 renderer. Instanced draws per batch; every buffer is grown once
// and then refilled in place, so the steady state allocates nothing.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/DriverAllocations.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {


// A linked program, or id 0 until it is built. Loc asks GL by name on each call, and a name the
// program lacks gives -1, which the glUniform calls ignore.
struct Program {
    GLuint id = 0;
    bool failed = false;          // built once and refused: never tried again
    std::uint64_t setUpFrame = 0;  // the frame whose scene uniforms it holds
    GLint Loc(const char* name) const { return glGetUniformLocation(id, name); }
};

// Returns the shader's name, or 0 with the stage and the driver's log in *error; a refused shader
// is deleted here, so the caller has nothing to free.
GLuint Compile(GLenum kind, const std::string& src, std::string* error) {
    const GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds prog from the header, then the sky code where asked, then the stage's own source; the
// header goes first because GLSL wants its version line before other code. On failure an unbuilt
// prog keeps id 0 and no shader is left behind.
bool Link(Program& prog, const std::string& header, const char* vs, const char* fs, bool withSky, std::string* error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, header + (withSky ? glsl::kSky : "") + vs, error);
    if (!v) return false;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, header + (withSky ? glsl::kSky : "") + fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    prog.id = glCreateProgram();
    glAttachShader(prog.id, v);
    glAttachShader(prog.id, f);
    glLinkProgram(prog.id);
    // Still attached, the shaders are only marked for deletion here, and go with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(prog.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(prog.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link: ") + log;
        glDeleteProgram(prog.id);
        prog.id = 0;
        return false;
    }
    return true;
}

// Grows a buffer to hold `bytes` (doubling) and refills it; the name stays, so VAOs keep it.
void Stream(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // With 1000 bytes held, a need of 1200 grows the buffer to 2000, and a need of 5000 to
        // 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);  // orphan: no stall
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Draws each frame in a fixed order and keeps GPU copies of meshes and textures between frames, by
// id and version. The passes share GL state: each sets what it needs, and leaves depth writes on
// and blending off for the next. All of it, the destructor too, needs the renderer's GL context to
// be current.
class GlRenderer final : public Renderer {
public:
    // GL ignores a name of 0 in these deletes, so a renderer whose Init stopped halfway, or with
    // programs not built yet, can go through here too.
    ~GlRenderer() override {
        if (inFlight_) glDeleteSync(inFlight_);
        for (auto& [id, m] : meshes_) DeleteMesh(m);
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t.texture);
        glDeleteTextures(1, &white_);
        GLuint vaos[] = {skyVao_, spriteVao_, particleVao_, uiVao_};
        glDeleteVertexArrays(4, vaos);
        GLuint bufs[] = {instanceVbo_, spriteVbo_, particleVbo_, quadIbo_, uiVbo_, uiIbo_, skyIbo_};
        glDeleteBuffers(7, bufs);
        for (Program& p : meshPrograms_) glDeleteProgram(p.id);
        for (Program* p : {&sky_, &sprite_, &particle_, &ui_}) glDeleteProgram(p->id);
    }

    // Sets up what the frames share: the first programs, the vertex layouts, their buffers and the
    // white texture. Buffers filled per frame get only a name here; Stream gives them storage at
    // first use.
    bool Init(std::string* error) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version) {
            if (error) *error = "no current GL context";
            return false;
        }
        // ES reports a version starting with "OpenGL ES", as in "OpenGL ES 3.0"; desktop GL starts
        // with the number.
        const std::string header = std::strncmp(version, "OpenGL ES", 9) == 0 ? glsl::kHeaderEs : glsl::kHeaderCore;
        header_ = header;
        // The programs of the loading screen's first frame now; the others when first drawn with.
        if (!Link(meshPrograms_[0], header, glsl::kMeshVertex, glsl::kMeshFragment, true, error) ||
            !Link(sky_, header, glsl::kSkyVertex, glsl::kSkyFragment, true, error) ||
            !Link(ui_, header, glsl::kUiVertex, glsl::kUiFragment, false, error))
            return false;

        // The sky's layout holds an index buffer and no vertex attributes: the vertex shader has
        // only the vertex number and uniforms such as uGrid to place a corner.
        glGenVertexArrays(1, &skyVao_);
        glGenBuffers(1, &skyIbo_);
        glBindVertexArray(skyVao_);
        {
            // Each quad's two triangles, split as (0,0)-(1,0)-(1,1) and (0,0)-(1,1)-(0,1).
            constexpr int across = glsl::kSkyColumns + 1;
            std::vector<std::uint16_t> idx;
            idx.reserve(6 * glsl::kSkyColumns * glsl::kSkyRows);
            for (int r = 0; r < glsl::kSkyRows; ++r)
                for (int c = 0; c < glsl::kSkyColumns; ++c) {
                    // Corners are numbered row by row, `across` to a row. With 4 columns, across
                    // would be 5, and the quad at r = 1, c = 2 has p = 7 and gives 7, 8, 13 and 7,
                    // 13, 12.
                    const int p = r * across + c;
                    for (int k : {p, p + 1, p + across + 1, p, p + across + 1, p + across})
                        idx.push_back(static_cast<std::uint16_t>(k));
                }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint16_t)), idx.data(),
                         GL_STATIC_DRAW);
        }
        glGenBuffers(1, &instanceVbo_);

        glGenBuffers(1, &quadIbo_);
        glGenVertexArrays(1, &spriteVao_);
        glGenBuffers(1, &spriteVbo_);
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        // The index buffer binding is part of the vertex array, so it must be made while
        // spriteVao_ is bound. The sprite and particle arrays share quadIbo_, which keeps its name
        // when it grows.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        Attrib(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
        Attrib(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
        Attrib(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));

        glGenVertexArrays(1, &particleVao_);
        glGenBuffers(1, &particleVbo_);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        Attrib(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, position));
        Attrib(1, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, corner));
        Attrib(2, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, color));

        glGenVertexArrays(1, &uiVao_);
        glGenBuffers(1, &uiVbo_);
        glGenBuffers(1, &uiIbo_);
        glBindVertexArray(uiVao_);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        Attrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
        Attrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        Attrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
        glBindVertexArray(0);

        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // The default minifying filter wants mipmaps; without this the one-level texture would be
        // incomplete and would sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // Samplers are set once, as a program keeps its uniform values; unit 0 is the one Draw
        // makes active. Programs built later get the same in Built.
        for (const Program* p : {&meshPrograms_[0], &sky_}) {
            glUseProgram(p->id);
            glUniform1i(p->Loc("uTexture"), 0);
        }
        glUseProgram(ui_.id);
        glUniform1i(ui_.Loc("uTexture"), 0);
        glUseProgram(0);
        return glGetError() == GL_NO_ERROR;
    }

    const char* name() const override { return "gl"; }

    // Copies the last drawn frame out as tightly packed RGBA, top row first. It reads the back
    // buffer, so call it after Draw and before the swap; false when nothing was drawn yet or the
    // last frame had no area.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
        width = lastWidth_;
        height = lastHeight_;
        const auto row = static_cast<std::size_t>(width) * 4;
        rgba.resize(row * static_cast<std::size_t>(height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL's rows start at the bottom; images start at the top.
        std::vector<std::uint8_t> tmp(row);
        // With height 5, rows 0 and 4 and then 1 and 3 change places; row 2 stays.
        for (int y = 0; y < height / 2; ++y) {
            std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
            std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
        // The alpha the passes left in the frame is no part of the picture; the image is made
        // opaque.
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        return glGetError() == GL_NO_ERROR;
    }

protected:
    void Draw(const FrameData& f, RenderStats& stats) override {
        // Frames count from 1, so a program's first setUpFrame of 0 does not match a frame being
        // drawn.
        ++frameNumber_;
        // Kept even for an empty frame, so ReadPixels then refuses instead of using an older size.
        lastWidth_ = f.width;
        lastHeight_ = f.height;
        if (f.width <= 0 || f.height <= 0) return;
        glViewport(0, 0, f.width, f.height);
        // glClear obeys the depth mask; with writes off the depth would keep the last frame's
        // values.
        glDepthMask(GL_TRUE);
        const glm::vec4 bg = f.view.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        // The stencil too, unused as it is: clearing the depth alone out of a packed depth-stencil
        // buffer keeps the stencil bits, a read-modify-write of every pixel on software GL. The
        // sky covers every pixel the solid meshes leave, so with a sky the colour needs no clear.
        glClear((f.sky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);

        // The sky after the solid meshes, behind them by the depth test, so the pixels they cover
        // are not shaded twice; before the see-through ones, which blend over it.
        if (!f.instances.empty())
            Stream(GL_ARRAY_BUFFER, instanceVbo_, instanceCapacity_, f.instances.data(), f.instances.size() * sizeof(InstanceData));
        DrawMeshes(f, 0, f.firstTransparentBatch, stats);
        if (f.sky) DrawSky(f, stats);
        DrawMeshes(f, f.firstTransparentBatch, f.batches.size(), stats);
        DrawSprites(f, stats);
        DrawParticles(f, stats);
        if (f.ui && !f.ui->indices.empty()) DrawUi(*f.ui, f.width, f.height, stats);

        Throttle();
        if (frameNumber_ % 120 == 0) Purge();
    }

private:
    // The GPU copy of one mesh. The weak owner does not keep the mesh alive; once it has expired,
    // Purge frees the copy. The version tells Upload when the data has changed.
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner;
        std::uint32_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint texture = 0;
        std::uint32_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    // Records the layout in the bound vertex array, along with the buffer bound to GL_ARRAY_BUFFER
    // at that moment; both must be bound first. Divisor 0 steps per vertex.
    static void Attrib(GLuint loc, GLint n, std::size_t stride, std::size_t offset, GLuint divisor = 0) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(loc, divisor);
    }

    static void DeleteMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    // Builds a program the first time it is wanted; false (said once in the log) when it cannot be.
    bool Built(Program& p, const std::string& defines, const char* vs, const char* fs) {
        if (p.id) return true;
        if (p.failed) return false;
        std::string error;
        if (!Link(p, header_ + defines, vs, fs, true, &error)) {
            // The id stays 0, so without this flag each frame would compile the program again and
            // log again.
            p.failed = true;
            Log::Error("A shader program cannot be built; what it draws is left out: {}", error);
            return false;
        }
        glUseProgram(p.id);
        glUniform1i(p.Loc("uTexture"), 0);
        return true;
    }

    // The program must be in use already. One list serves different programs, since a uniform a
    // program lacks is skipped by GL. Without a sky a default SkyMaterial fills the colours and
    // uHasSky is 0.
    void SetSceneUniforms(const Program& p, const FrameData& f) {
        const SkyMaterial sky = f.sky ? *f.sky : SkyMaterial{};
        glUniform3fv(p.Loc("uSkyTop"), 1, glm::value_ptr(sky.top));
        glUniform3fv(p.Loc("uSkyHorizon"), 1, glm::value_ptr(sky.horizon));
        glUniform3fv(p.Loc("uSkyBottom"), 1, glm::value_ptr(sky.bottom));
        glUniform2f(p.Loc("uSkyElevation"), SkyMaterial::ElevationSine(sky.topElevation),
                    SkyMaterial::ElevationSine(sky.bottomElevation));
        glUniform3fv(p.Loc("uBackground"), 1, glm::value_ptr(glm::vec3(f.view.backgroundColor)));
        glUniform1f(p.Loc("uHasSky"), f.sky ? 1.f : 0.f);
        glUniform3fv(p.Loc("uCameraPos"), 1, glm::value_ptr(f.view.position));
        glUniform3f(p.Loc("uFog"), f.fogStart, f.fogEnd, f.fog ? 1.f : 0.f);
        glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProjection));
        glUniform3f(p.Loc("uBend"), f.bend.fromZ, f.bend.sideways, f.bend.down);
    }

    void DrawSky(const FrameData& f, RenderStats& stats) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);  // on the far plane, where nothing has been drawn
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(sky_.id);
        SetSceneUniforms(sky_, f);
        glUniformMatrix4fv(sky_.Loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(f.viewProjection)));
        glUniform2i(sky_.Loc("uGrid"), glsl::kSkyColumns, glsl::kSkyRows);
        const SkyMaterial& sky = *f.sky;
        // The shader gets a fade at least 1 beyond groundNear: near 5 with fade 3 gives 6. A near
        // of 0 becomes 0.01.
        glUniform4f(sky_.Loc("uGround"), sky.groundHeight, std::max(sky.groundNear, 0.01f),
                    std::max(sky.groundFade, sky.groundNear + 1.f), sky.ground ? 1.f : 0.f);
        glUniform3fv(sky_.Loc("uGroundColor"), 1, glm::value_ptr(sky.groundColor));
        glUniform3fv(sky_.Loc("uGroundBelow"), 1, glm::value_ptr(sky.groundBelow));
        glBindVertexArray(skyVao_);
        DriverAllocations driver;
        glDrawElements(GL_TRIANGLES, 6 * glsl::kSkyColumns * glsl::kSkyRows, GL_UNSIGNED_SHORT, nullptr);
        ++stats.drawCalls;
        // DrawSprites and DrawParticles set no depth function of their own, so GL_LESS must be
        // back before them.
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }

    // Returns the GPU copy, filling it when it is new or the mesh's version has moved. The names
    // are kept across refills, so the layout set up once stays good. An up-to-date copy returns
    // before its array is bound, so the caller binds g.vao itself.
    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& g = meshes_[mesh.id()];
        if (g.vao && g.version == mesh.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            Attrib(0, 3, sizeof(Vertex), offsetof(Vertex, position));
            Attrib(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
            Attrib(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // Slots 3 to 6 take the model matrix's four columns and 7 to 9 the normal matrix's
            // three, stepping once per instance. Their pointers are left to DrawMeshes, as they
            // move with each batch.
            for (GLuint k = 0; k < 7; ++k) {
                glEnableVertexAttribArray(3 + k);
                glVertexAttribDivisor(3 + k, 1);
            }
        }
        // The mesh must be held by a shared_ptr; otherwise the owner counts as expired and the
        // next Purge drops the copy.
        g.owner = mesh.weak_from_this();
        g.version = mesh.version();
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // Binding the array also brings back its index buffer, which the second glBufferData
        // fills. With another array bound, that one's indices would be overwritten.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
        return g;
    }

    // Returns the GL texture for an image, uploading it when new or changed; white_ stands in for
    // no image, no area or too few pixels. With repeat it tiles and has mipmaps, without it the
    // edges are clamped. A cached texture is not bound here, so callers bind the result.
    GLuint Texture(const UiImage* image, bool repeat) {
        if (!image || image->width <= 0 || image->height <= 0) return white_;
        // Wrapping is a setting of the texture, so an image used both ways gets two: id 7 gives
        // keys 14 (clamped) and 15 (repeated).
        const std::uint64_t key = image->id * 2 + (repeat ? 1 : 0);
        if (auto it = textures_.find(key); it != textures_.end() && it->second.texture && it->second.version == image->version) {
            it->second.lastUsed = frameNumber_;
            return it->second.texture;
        }
        const std::vector<std::uint8_t>& rgba = image->pixels();
        // glTexImage2D reads width * height * 4 bytes from the pointer, 1024 for a 16 x 16 image,
        // so a shorter array must not reach it.
        if (rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
            return white_;
        GpuTexture& t = textures_[key];
        t.lastUsed = frameNumber_;
        if (!t.texture) glGenTextures(1, &t.texture);
        t.version = image->version;
        glBindTexture(GL_TEXTURE_2D, t.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (repeat) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        return t.texture;
    }

    // Batches [first, last) of the frame; its instances are in the instance buffer.
    void DrawMeshes(const FrameData& f, std::size_t first, std::size_t last, RenderStats& stats) {
        if (first >= last) return;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Left-handed world seen through a left-handed view: outward faces wind clockwise on screen.
        glFrontFace(GL_CW);
        const Program* program = nullptr;  // in use
        GLint color = -1, unlit = -1;

        const Material* bound = nullptr;
        for (std::size_t i = first; i < last; ++i) {
            const MeshBatch& b = f.batches[i];
            // The see-through batches start here. This stands ahead of the `continue` below, so
            // blending is set even if the first batch's program cannot be built. Depth writes go
            // off so that one see-through surface does not hide another drawn after it.
            if (i == f.firstTransparentBatch) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            // Only a textured material pays for the texture's lookups, only a batch reaching the fog for the fog.
            // A textured material is shaded per pixel whatever it asks: its texture varies across a face.
            const bool corners = b.material->shadedAtCorners && !b.material->texture;
            // Texture is 1, fog 2, corners 4: a textured, fogged batch is 3 even if its material
            // asks for corners, so 5 and 7 do not occur.
            const int variant = (b.material->texture ? kTextured : 0) | (b.fogged ? kFogged : 0) | (corners ? kCorners : 0);
            Program& wanted = meshPrograms_[variant];
            if (&wanted != program) {
                if (!Built(wanted, std::string(variant & kTextured ? "#define TEXTURED 1\n" : "") +
                                       (variant & kFogged ? "#define FOG 1\n" : "") +
                                       (variant & kCorners ? "#define CORNERS 1\n" : ""),
                           glsl::kMeshVertex, glsl::kMeshFragment))
                    continue;
                program = &wanted;
                glUseProgram(wanted.id);
                // Uniform values stay with the program, so the scene's are sent once a frame,
                // however often the batches switch programs.
                if (wanted.setUpFrame != frameNumber_) {
                    wanted.setUpFrame = frameNumber_;
                    SetSceneUniforms(wanted, f);
                    glUniform3fv(wanted.Loc("uLightDir"), 1, glm::value_ptr(f.lightDirection));
                    glUniform3fv(wanted.Loc("uLightColor"), 1, glm::value_ptr(f.lightColor));
                    glUniform3fv(wanted.Loc("uAmbient"), 1, glm::value_ptr(f.ambient));
                }
                color = wanted.Loc("uColor");
                unlit = wanted.Loc("uUnlit");
                // Colour and unlit values belong to each program, so the same material must be
                // sent again after a switch.
                bound = nullptr;
            }
            if (b.material != bound) {
                bound = b.material;
                glUniform4fv(color, 1, glm::value_ptr(bound->color));
                glUniform1f(unlit, bound->unlit ? 1.f : 0.f);
                if (bound->texture) glBindTexture(GL_TEXTURE_2D, Texture(bound->texture.get(), true));
            }
            GpuMesh& g = Upload(*b.mesh);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // GL 3.3 and ES 3.0 have no draw with a first instance, so the pointers are moved to
            // it: firstInstance 10 starts 10 * sizeof(InstanceData) bytes in. They read from the
            // buffer bound just before.
            const std::size_t base = static_cast<std::size_t>(b.firstInstance) * sizeof(InstanceData);
            for (GLuint k = 0; k < 4; ++k)
                glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + k * sizeof(glm::vec4)));
            // The normal's columns are read as three floats each but lie 16 bytes apart, hence the
            // vec4 step: column 2 starts 32 bytes in.
            for (GLuint k = 0; k < 3; ++k)
                glVertexAttribPointer(7 + k, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      reinterpret_cast<const void*>(base + offsetof(InstanceData, normal) + k * sizeof(glm::vec4)));
            {
                DriverAllocations driver;
                glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instanceCount));
            }
            ++stats.drawCalls;
            stats.triangles += static_cast<long>(g.indexCount / 3) * b.instanceCount;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }

    // Two triangles per quad for every quad drawn so far; the pattern only grows. Call with a
    // VAO bound that holds the quad index buffer.
    void EnsureQuadIndices(std::size_t quads) {
        if (quads <= quadCapacity_) return;
        // A need of 100 quads with 80 made gives 160. Below, quad 2 owns vertices 8 to 11 and
        // gives 8, 9, 10 and 8, 10, 11.
        quadCapacity_ = std::max(quads, quadCapacity_ * 2);
        std::vector<std::uint32_t> idx;
        idx.reserve(quadCapacity_ * 6);
        for (std::uint32_t q = 0; q < quadCapacity_; ++q)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }

    void DrawSprites(const FrameData& f, RenderStats& stats) {
        if (f.spriteBatches.empty() || !Built(sprite_, "", glsl::kSpriteVertex, glsl::kSpriteFragment)) return;
        // EnsureQuadIndices binds the index buffer into whichever array is bound, so this comes
        // first.
        glBindVertexArray(spriteVao_);
        EnsureQuadIndices(f.spriteVertices.size() / 4);
        Stream(GL_ARRAY_BUFFER, spriteVbo_, spriteCapacity_, f.spriteVertices.data(), f.spriteVertices.size() * sizeof(SpriteVertex));
        glEnable(GL_DEPTH_TEST);
        // Solid things in front hide sprites, but sprites leave the depth alone, so among
        // themselves the order of drawing decides.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);  // seen from either side
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(sprite_.id);
        SetSceneUniforms(sprite_, f);
        for (const SpriteBatch& b : f.spriteBatches) {
            glBindTexture(GL_TEXTURE_2D, Texture(b.image, false));
            DriverAllocations driver;
            // The offset is in bytes: firstQuad 10 starts at index 60, 240 bytes in.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstQuad) * 6 * sizeof(std::uint32_t)));
            ++stats.drawCalls;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Four vertices make a particle, and all particles go in one draw with no texture bound for
    // them. Culling is not set here: it is off already, as DrawMeshes turns it off at its end.
    void DrawParticles(const FrameData& f, RenderStats& stats) {
        const std::size_t count = f.particleVertices.size() / 4;
        if (!count || !Built(particle_, "", glsl::kParticleVertex, glsl::kParticleFragment)) return;
        glBindVertexArray(particleVao_);
        EnsureQuadIndices(count);
        Stream(GL_ARRAY_BUFFER, particleVbo_, particleCapacity_, f.particleVertices.data(), f.particleVertices.size() * sizeof(ParticleVertex));
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(particle_.id);
        SetSceneUniforms(particle_, f);
        {
            DriverAllocations driver;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
        }
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws the interface over the finished scene, batch by batch in list order, with no depth
    // test. That test stays off afterwards; the passes that need it turn it on themselves.
    void DrawUi(const UiDrawList& ui, int width, int height, RenderStats& stats) {
        glBindVertexArray(uiVao_);
        Stream(GL_ARRAY_BUFFER, uiVbo_, uiVertexCapacity_, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
        Stream(GL_ELEMENT_ARRAY_BUFFER, uiIbo_, uiIndexCapacity_, ui.indices.data(), ui.indices.size() * sizeof(std::uint32_t));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(ui_.id);
        glUniform2f(ui_.Loc("uScreen"), static_cast<float>(width), static_cast<float>(height));
        for (const UiBatch& b : ui.batches) {
            // A batch reaching past the index list is skipped, so the draw does not read beyond
            // it: with 100 indices, firstIndex 96 and indexCount 6 make 102.
            if (!b.indexCount || b.firstIndex + b.indexCount > ui.indices.size()) continue;
            glBindTexture(GL_TEXTURE_2D, Texture(b.image, false));
            DriverAllocations driver;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.uiTriangles += static_cast<int>(b.indexCount / 3);
        }
        glDisable(GL_BLEND);
    }

    // At most one frame in flight. Offscreen, the swap is a pbuffer's, which neither flushes nor
    // waits: without this the frames queue up in the driver with their buffers and memory grows.
    void Throttle() {
        if constexpr (kInBrowser) return;  // the page's compositor takes each frame; WebGL waits for no fence
        if (inFlight_) {
            // The limit is in nanoseconds, so 2 seconds at most; after that the frame goes on and
            // the fence is dropped.
            glClientWaitSync(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);  // a stuck driver does not hang the game
            glDeleteSync(inFlight_);
        }
        // The fence follows this frame's commands, and the next Draw waits on it. The flush sends
        // both off to the GPU now.
        inFlight_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
    }

    // GPU copies of meshes that are gone, and textures unused for a while, are let go.
    void Purge() {
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.owner.expired()) {
                DeleteMesh(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures_.begin(); it != textures_.end();) {
            // A texture last used in frame 1 is 599 frames old at frame 600 and stays; at frame
            // 720 it is 719 and goes. Draw calls Purge only on frame numbers divisible by 120.
            if (frameNumber_ - it->second.lastUsed > 600) {
                glDeleteTextures(1, &it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    static constexpr int kTextured = 1, kFogged = 2, kCorners = 4;
    Program meshPrograms_[8];  // by kTextured | kFogged | kCorners
    Program sky_, sprite_, particle_, ui_;
    std::string header_;  // the GLSL version line, and precision for ES
    GLuint skyVao_ = 0, skyIbo_ = 0, instanceVbo_ = 0, white_ = 0;
    GLuint quadIbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    // In bytes, except quadCapacity_, which counts quads. They only grow.
    std::size_t instanceCapacity_ = 0, spriteCapacity_ = 0, particleCapacity_ = 0, quadCapacity_ = 0;
    std::size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    // The fence of the last drawn frame; null before the first one, and in the browser.
    GLsync inFlight_ = nullptr;
    std::uint64_t frameNumber_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> CreateGlRenderer(std::string* error) {
    auto r = std::make_unique<GlRenderer>();
    if (!r->Init(error)) return nullptr;
    return r;
}

}  // namespace engine
