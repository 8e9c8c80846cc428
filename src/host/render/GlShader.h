// One linked GLSL program of the GL backend, with the material properties it reads. Sources are
// written once for GLSL 3.30 core within what GLSL ES 3.00 accepts; the version line is added
// here. A property uniform's default comes from a comment on its line:
//
//     uniform float _EdgeWidth;  // default 0.08
//
// Uniforms named with a leading underscore are material properties; the others (uModel, ...)
// are the renderer's own.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grove {

class GlShader {
public:
    struct Property {
        std::string name;
        GLenum type = 0;  // GL_FLOAT, GL_FLOAT_VEC4 or GL_SAMPLER_2D
        GLint location = -1;
        float defaults[4] = {1, 1, 1, 1};
        int unit = -1;  // texture unit of a sampler
    };

    // Null, with the compiler's or linker's message in `why`, on failure.
    static std::unique_ptr<GlShader> Build(std::string name, std::string_view vertex, std::string_view fragment,
                                           bool es, std::string* why);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    const std::string& name() const { return name_; }
    GLuint program() const { return program_; }
    const std::vector<Property>& properties() const { return properties_; }
    // The renderer's own uniforms; -1 when the program does not use one.
    GLint Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }

private:
    GlShader() = default;
    std::string name_;
    GLuint program_ = 0;
    std::vector<Property> properties_;
};

}  // namespace grove
