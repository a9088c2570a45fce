/*
 * Owns the GL objects of the UI and draws the world's labels and canvases with them. Load finds
 * and bakes the fonts, links the shader and builds the texture and buffers; it has to succeed
 * first, as both draw methods skip their drawing until then. A draw method refills the shared
 * batch, sets the blend state, hands its matrix to Flush and then resets the state. DrawWorldText
 * belongs before Draw in a frame, because Draw collects the label passes' call count and starts it
 * over.
 */
#include "platform/gfx_ui/ui_renderer.h"

#include "platform/gfx/gl.h"

#include <cstddef>
#include <fstream>
#include <iterator>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/screen.h"
#include "platform/content/content_root.h"
#include "platform/gfx_ui/font_atlas.h"
#include "platform/gfx_ui/ui_batch.h"
#include "platform/gfx_ui/ui_shaders.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_mesh.h"

#if defined(__linux__)
#include <unistd.h>
#endif

#ifndef SUDSY_BUILD_FONT_DIR
#define SUDSY_BUILD_FONT_DIR ""
#endif

namespace engine {

namespace {

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

// Opens the file instead of asking for its presence, so one that can't be read counts as missing
// and FindFont tries the next folder.
bool Exists(const std::string& path) {
    return static_cast<bool>(std::ifstream(path, std::ios::binary));
}

std::string ExecutableDirectory() {
#if defined(__linux__)
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
#else
    return {};
#endif
}

GLuint CompileStage(GLenum stage, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    if (error)
        *error = std::string(stage == GL_VERTEX_SHADER ? "UI vertex shader: " : "UI fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

struct UiRenderer::Impl {
    // Nonzero only after a successful link; loaded() and Unload go by it.
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint atlasTexture = 0;
    GLint projectionLocation = -1;
    size_t indexedQuads = 0;  // quads the index buffer covers
    FontAtlas font;
    UiBatch batch;
    std::vector<Graphic*> graphics;

    // Uploads the batch and draws it in one call; returns the draw calls issued.
    int Flush(const glm::mat4& projection) {
        const size_t quads = batch.quadCount();
        if (quads == 0) return 0;
        glUseProgram(program);
        glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, glm::value_ptr(projection));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        // Brings the index buffer binding with it, so the element upload below reaches the right
        // buffer.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        if (quads > indexedQuads) {
            // Indices depend only on a quad's place in the list, so they are kept between flushes
            // and rebuilt only to grow, at least doubling: with 100 covered, 120 quads raise it to
            // 200 and 500 quads raise it to 500. Quad 2 yields 8, 9, 10, 8, 10, 11.
            indexedQuads = std::max<size_t>(quads, indexedQuads * 2);
            std::vector<GLuint> indices;
            indices.reserve(indexedQuads * 6);
            for (GLuint q = 0; q < indexedQuads; ++q)
                for (GLuint k : {0u, 1u, 2u, 0u, 2u, 3u})
                    indices.push_back(q * 4 + k);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                         indices.data(), GL_STATIC_DRAW);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        return 1;
    }

    static void BeginState() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        // The fragment shader's colours are already multiplied by alpha, hence the source factor
        // of one. A white fragment of alpha 0.5 over grey 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
    }

    static void EndState() {
        glDisable(GL_BLEND);
        // DrawWorldText turns depth writes off; left off, they would also keep a later glClear
        // from clearing depth.
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
    }
};

UiRenderer::UiRenderer() : impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, as unique_ptr needs. The GL handles in Impl are plain
// numbers, so their objects are freed by Unload and not by this.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::loaded() const {
    return impl->program != 0;
}

// A set fontDirectory replaces the default folders instead of preceding them. The first folder
// with the file wins, and since files are searched one at a time, the two faces may come from
// different folders.
std::string UiRenderer::FindFont(const std::string& fileName) const {
    std::vector<std::string> folders;
    if (!fontDirectory.empty()) {
        folders.push_back(fontDirectory);
    } else {
        if (const std::string exe = ExecutableDirectory(); !exe.empty()) folders.push_back(exe + "/fonts");
        folders.push_back("fonts");
        folders.push_back((ContentRoot::Get() / "fonts").string());
        if (*SUDSY_BUILD_FONT_DIR) folders.push_back(SUDSY_BUILD_FONT_DIR);
        folders.push_back("/usr/share/fonts/truetype/dejavu");
    }
    for (const std::string& folder : folders)
        if (const std::string path = folder + "/" + fileName; Exists(path)) return path;
    return {};
}

// Unloads first, so it can be called again to reload. The failure paths all return before
// impl->program is set, which leaves loaded() false.
bool UiRenderer::Load(std::string* error) {
    Unload();
    std::vector<unsigned char> regular, bold;
    const std::string regularPath = FindFont("DejaVuSans.ttf");
    if (regularPath.empty() || !ReadFile(regularPath, regular)) {
        if (error) *error = "UI font DejaVuSans.ttf not found";
        return false;
    }
    // Without the bold face, bold labels still show, in the regular one.
    const std::string boldPath = FindFont("DejaVuSans-Bold.ttf");
    if (boldPath.empty() || !ReadFile(boldPath, bold)) bold = regular;
    if (!impl->font.Bake(regular, bold, error)) return false;

    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, ui_shaders::kVertex, error);
    if (vertex == 0) return false;
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, ui_shaders::kFragment, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        if (error) *error = std::string("UI shader link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    impl->program = program;
    impl->projectionLocation = glGetUniformLocation(program, "uProjection");
    glUseProgram(program);
    // A sampler's unit is stored in the program, so setting it once is enough; 0 matches the unit
    // Flush binds the atlas to.
    glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    glUseProgram(0);

    glGenTextures(1, &impl->atlasTexture);
    glBindTexture(GL_TEXTURE_2D, impl->atlasTexture);
    // Atlas rows are single bytes without padding. Under the default alignment of 4, a 510-wide
    // row would be read as 512 bytes, shearing the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, impl->font.width(), impl->font.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, impl->font.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Only level 0 is uploaded, while the default minifying filter expects mipmaps; without this
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &impl->vao);
    glGenBuffers(1, &impl->vertexBuffer);
    glGenBuffers(1, &impl->indexBuffer);
    glBindVertexArray(impl->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->indexBuffer);  // kept by the vertex array
    struct Layout {
        GLuint location;
        GLint components;
        size_t offset;
    };
    // A new UiVertex field needs a row here and an input at the same location in the vertex
    // shader.
    const Layout layout[] = {
        {ui_shaders::kPosition, 3, offsetof(UiVertex, position)},
        {ui_shaders::kLocal, 2, offsetof(UiVertex, local)},
        {ui_shaders::kRectUv, 2, offsetof(UiVertex, rectUv)},
        {ui_shaders::kColor, 4, offsetof(UiVertex, color)},
        {ui_shaders::kOutlineColor, 4, offsetof(UiVertex, outlineColor)},
        {ui_shaders::kParams, 4, offsetof(UiVertex, params)},
        {ui_shaders::kShape, 4, offsetof(UiVertex, shape)},
        {ui_shaders::kRadii, 4, offsetof(UiVertex, radii)},
        {ui_shaders::kFill, 4, offsetof(UiVertex, fill)},
    };
    for (const Layout& a : layout) {
        glEnableVertexAttribArray(a.location);
        // The array buffer bound at this call is recorded with the attribute, so the vertex buffer
        // must be bound first. The last argument is a byte offset into it, not an address.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The new index buffer is empty; a leftover count would make Flush skip filling it.
    impl->indexedQuads = 0;
    return true;
}

void UiRenderer::Unload() {
    if (impl->program == 0) return;
    glDeleteProgram(impl->program);
    glDeleteTextures(1, &impl->atlasTexture);
    glDeleteBuffers(1, &impl->vertexBuffer);
    glDeleteBuffers(1, &impl->indexBuffer);
    glDeleteVertexArrays(1, &impl->vao);
    impl->program = impl->atlasTexture = impl->vertexBuffer = impl->indexBuffer = impl->vao = 0;
    impl->indexedQuads = 0;
}

void UiRenderer::DrawWorldText(const glm::mat4& viewProjection) {
    if (!loaded() || !World::Exists()) return;
    impl->batch.Clear();
    for (GameObject* root : World::Current().RootObjects())
        for (TextMesh* label : root->GetComponentsInChildren<TextMesh>())
            if (label->isActiveAndEnabled()) impl->batch.AddTextMesh(*label, impl->font);
    Impl::BeginState();
    // Labels sit in the scene: hidden behind what is nearer, without hiding anything themselves.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    worldTextCalls += impl->Flush(viewProjection);
    glDisable(GL_DEPTH_TEST);
    Impl::EndState();
}

void UiRenderer::Draw(int framebufferWidth, int framebufferHeight) {
    // Taken before the checks, so the label calls are reported and the running count restarts even
    // when no UI can be drawn. Two label passes and one UI flush, none of them empty, report 3.
    int calls = worldTextCalls;
    worldTextCalls = 0;
    if (loaded() && World::Exists() && framebufferWidth > 0 && framebufferHeight > 0) {
        impl->graphics.clear();
        Canvas::GraphicsInDrawOrder(impl->graphics);
        impl->batch.Clear();
        // List order is paint order: with the depth test off, later graphics cover earlier ones.
        for (const Graphic* graphic : impl->graphics)
            impl->batch.AddGraphic(*graphic, impl->font);
        // The UI is laid out in the engine's screen pixels, whatever the framebuffer's size.
        const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(Screen::width()), 0.0f,
                                                static_cast<float>(Screen::height()), -1.0f, 1.0f);
        // A 1600 by 900 screen in an 800 by 450 framebuffer draws at half size.
        glViewport(0, 0, framebufferWidth, framebufferHeight);
        Impl::BeginState();
        calls += impl->Flush(projection);
        Impl::EndState();
    }
    drawCalls = calls;
}

}  // namespace engine
