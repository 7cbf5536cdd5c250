#include "platform/gl/GlPrograms.h"

#include <vector>

namespace platform {

namespace {

// Vertices arrive already in clip space (x, y, w), transformed on the CPU so
// that quads under different matrices can share one draw call. Nothing uses
// depth.
const char* const VERTEX_SHADER = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
varying vec2 v_texCoord;
varying vec4 v_colour;
void main() {
    v_texCoord = a_texCoord;
    v_colour = a_colour;
    gl_Position = vec4(a_position.xy, 0.0, a_position.z);
}
)";

const char* const FRAGMENT_HEADER = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_colour;
)";

const char* const PLAIN_TEXEL = "vec4 texel() { return texture2D(u_texture, v_texCoord); }\n";
// WebGL 1 cannot repeat a texture whose sides are not powers of two; such
// textures are clamped by the GL and wrapped here instead.
const char* const WRAPPED_TEXEL = "vec4 texel() { return texture2D(u_texture, fract(v_texCoord)); }\n";

const char* const TINTED_MAIN = "void main() { gl_FragColor = texel() * v_colour; }\n";
const char* const UNTINTED_MAIN = "void main() { gl_FragColor = texel(); }\n";
// The tinted program's picture when the texture is one white pixel.
const char* const COLOURED_MAIN = "void main() { gl_FragColor = v_colour; }\n";
// One unit of red per fragment, whatever the texture shows: added up, the
// red channel counts the fragments that reached each pixel.
const char* const COUNTING_MAIN = "void main() { gl_FragColor = vec4(1.0 / 255.0, 0.0, 0.0, 1.0); }\n";

GLuint compile(GLenum type, const std::string& source, const char* name,
               const std::function<void(std::string_view)>& log) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> message(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    log(std::string("drawing layer: the ") + name + " shader does not compile: " + message.data());
    glDeleteShader(shader);
    return 0;
}

bool link(GlPrograms::Program& program, const char* texel, const char* fragmentMain, const char* name,
          const std::function<void(std::string_view)>& log) {
    GLuint vertex = compile(GL_VERTEX_SHADER, VERTEX_SHADER, "vertex", log);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, std::string(FRAGMENT_HEADER) + texel + fragmentMain, name, log);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glBindAttribLocation(id, AttributePosition, "a_position");
    glBindAttribLocation(id, AttributeTexCoord, "a_texCoord");
    glBindAttribLocation(id, AttributeColour, "a_colour");
    glLinkProgram(id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        log(std::string("drawing layer: the ") + name + " program does not link");
        glDeleteProgram(id);
        return false;
    }
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
    program = {id};
    return true;
}

}  // namespace

bool GlPrograms::build(const std::function<void(std::string_view)>& log) {
    return link(m_tinted, PLAIN_TEXEL, TINTED_MAIN, "tinted", log) &&
           link(m_tintedWrapping, WRAPPED_TEXEL, TINTED_MAIN, "tinted wrapping", log) &&
           link(m_untinted, PLAIN_TEXEL, UNTINTED_MAIN, "untinted", log) &&
           link(m_untintedWrapping, WRAPPED_TEXEL, UNTINTED_MAIN, "untinted wrapping", log) &&
           link(m_coloured, PLAIN_TEXEL, COLOURED_MAIN, "coloured", log) &&
           link(m_counting, PLAIN_TEXEL, COUNTING_MAIN, "counting", log);
}

void GlPrograms::release() {
    for (Program* program :
         {&m_tinted, &m_tintedWrapping, &m_untinted, &m_untintedWrapping, &m_coloured, &m_counting}) {
        if (program->id) glDeleteProgram(program->id);
        *program = Program{};
    }
}

const MaterialState& materialState(Material material) {
    using Kind = GlPrograms::Kind;
    using Blend = MaterialState::Blend;
    // In the order of the Material enumeration.
    static const MaterialState table[] = {
        {Kind::Untinted, Blend::Alpha, false},  // Default
        {Kind::Tinted, Blend::Alpha, false},    // Opaque
        {Kind::Untinted, Blend::Alpha, false},  // OpaqueNoColor
        {Kind::Tinted, Blend::Alpha, true},     // OpaqueMasked
        {Kind::Untinted, Blend::Alpha, true},   // OpaqueMaskedNoColor
        {Kind::Untinted, Blend::Alpha, false},  // Mask (kept as geometry, never drawn)
        {Kind::Untinted, Blend::Add, false},    // Addition
    };
    auto index = static_cast<size_t>(material);
    return table[index < sizeof table / sizeof table[0] ? index : 0];
}

}  // namespace platform
