#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

// Where the vertex shaders find their inputs: bound before linking, so every
// program reads the one vertex layout of GlVertex.
enum VertexAttribute : GLuint { AttributePosition = 0, AttributeTexCoord = 1, AttributeColour = 2 };

// The two shader programs behind the materials: the texture times the
// vertex colour, and the texture alone, each also in a form that wraps the
// texture coordinates itself; the vertex colour alone, for tinted drawing
// without a texture (large smooth areas such as the sky's gradient cost a
// software GL far less without sampling); and one that counts fragments for
// the overdraw measure. The plain forms are kept free of the wrapping: a
// software GL runs the shortest shader fastest, and often has a fast path
// for the plainest.
class GlPrograms {
public:
    enum class Kind { Tinted, Untinted, Coloured, Counting };

    struct Program {
        GLuint id = 0;
    };

    // Compiles both; false (and a log line naming the shader) when the GL
    // refuses one of them.
    bool build(const std::function<void(std::string_view)>& log);
    void release();

    // `wraps`: the texture's coordinates are wrapped in the shader.
    const Program& program(Kind kind, bool wraps) const {
        if (kind == Kind::Counting) return m_counting;
        if (kind == Kind::Coloured) return m_coloured;
        if (kind == Kind::Tinted) return wraps ? m_tintedWrapping : m_tinted;
        return wraps ? m_untintedWrapping : m_untinted;
    }

private:
    Program m_tinted, m_tintedWrapping, m_untinted, m_untintedWrapping, m_coloured, m_counting;
};

// What a material asks of the pipeline.
struct MaterialState {
    GlPrograms::Kind program;
    enum class Blend { Alpha, Add } blend;
    // Shown only outside the clip mask (the mask itself draws nothing).
    bool masked;
};

const MaterialState& materialState(Material material);

}  // namespace platform
