/*
 * Turns GLSL source into a linked program and a table of the material properties it reads. Build
 * compiles both stages, links them, then asks GL for the active uniforms and keeps the float, vec4
 * and 2D sampler ones whose name starts with an underscore. Defaults are read from the source text
 * last, into entries already found, so a uniform the linker dropped gets none.
 */
#include "host/render/GlShader.h"

#include <algorithm>
#include <sstream>

namespace grove {
namespace {

GLuint Compile(GLenum kind, const std::string& source, std::string* why) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    if (why) *why = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
    glDeleteShader(s);
    return 0;
}

// "uniform float _EdgeWidth;  // default 0.08" -> defaults of _EdgeWidth.
void ReadDefaults(std::string_view source, std::vector<GlShader::Property>& properties) {
    std::istringstream lines{std::string(source)};
    std::string line;
    while (std::getline(lines, line)) {
        auto u = line.find("uniform ");
        auto d = line.find("// default ");
        if (u == std::string::npos || d == std::string::npos) continue;
        // From "uniform float _EdgeWidth;  // default 0.08" this takes "float _EdgeWidth;", and
        // the name then loses its semicolon to match the one GL reports.
        std::istringstream decl(line.substr(u + 8, d - u - 8));
        std::string type, name;
        decl >> type >> name;
        if (!name.empty() && name.back() == ';') name.pop_back();
        std::istringstream values(line.substr(d + 11));
        for (auto& p : properties) {
            if (p.name != name) continue;
            // When the line ends early the remaining components keep their values: "// default 0.5
            // 0.2" on a vec4 gives 0.5, 0.2, 1, 1.
            for (float& f : p.defaults)
                if (!(values >> f)) break;
        }
    }
}

}  // namespace

std::unique_ptr<GlShader> GlShader::Build(std::string name, std::string_view vertex, std::string_view fragment, bool es,
                                          std::string* why) {
    // GLSL wants the version line first, so the sources must not carry their own; line numbers in
    // compiler messages run one (core) or two (ES) ahead of the source.
    const std::string head = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex), why);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment), why);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    std::unique_ptr<GlShader> shader(new GlShader());
    shader->name_ = std::move(name);
    shader->program_ = glCreateProgram();
    glAttachShader(shader->program_, vs);
    glAttachShader(shader->program_, fs);
    glLinkProgram(shader->program_);
    // While attached, the shaders are just marked for deletion; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(shader->program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(shader->program_, sizeof log, nullptr, log);
        if (why) *why = std::string("link: ") + log;
        return nullptr;
    }

    GLint count = 0;
    glGetProgramiv(shader->program_, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below writes to the program in use. The program remembers its sampler units, so
    // setting them once here is enough.
    glUseProgram(shader->program_);
    int units = 0;
    for (GLint i = 0; i < count; ++i) {
        char buffer[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(shader->program_, GLuint(i), sizeof buffer, nullptr, &size, &type, buffer);
        if (buffer[0] != '_') continue;
        if (type != GL_FLOAT && type != GL_FLOAT_VEC4 && type != GL_SAMPLER_2D) continue;
        Property p;
        p.name = buffer;
        p.type = type;
        p.location = glGetUniformLocation(shader->program_, buffer);
        if (type == GL_FLOAT) p.defaults[0] = 0;
        if (type == GL_SAMPLER_2D) {
            p.unit = units++;
            glUniform1i(p.location, p.unit);
        }
        shader->properties_.push_back(p);
    }
    // Fragment second, so its default wins where both stages declare the same uniform.
    ReadDefaults(vertex, shader->properties_);
    ReadDefaults(fragment, shader->properties_);
    return shader;
}

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

}  // namespace grove
