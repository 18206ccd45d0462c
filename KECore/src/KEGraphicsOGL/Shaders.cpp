// The shader programs and the uniform setters of the draws.

#include "GraphicsInternal.h"

#include "Platform/Platform.h"

#include <cstring>
#include <vector>

namespace {

// The first lines of every shader, chosen by the context's kind when the programs are built.
const char* shaderVersionLines = "";

const char* const texturedVertexSource = R"(layout(location = 0) in vec3 vertexPos;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUV;
uniform mat4 mtxModel;
uniform mat4 mtxViewProj;
uniform mat3 mtxTexture;
out vec2 vtxUV;
out vec4 vtxColor;
void main()
{
    gl_Position = mtxViewProj * mtxModel * vec4(vertexPos, 1.0);
    vtxUV = (mtxTexture * vec3(vertexUV, 1.0)).xy;
    vtxColor = vertexColor;
}
)";

const char* const texturedFragmentSource = R"(in vec4 vtxColor;
in vec2 vtxUV;
out vec4 color;
uniform sampler2D colorTexture;
uniform int useTexture;
uniform vec4 modColor;
uniform int useModColor;
void main()
{
    vec4 mc = (useModColor == 0) ? vec4(1.0) : modColor;
    if (useTexture == 1) {
        color = texture(colorTexture, vtxUV) * mc;
    } else {
        color = vtxColor * mc;
    }
}
)";

const char* const colorVertexSource = R"(layout(location = 0) in vec3 vertexPos;
layout(location = 1) in vec4 vertexColor;
uniform mat4 mtxViewProj;
out vec4 vtxColor;
void main()
{
    gl_Position = mtxViewProj * vec4(vertexPos, 1.0);
    vtxColor = vertexColor;
}
)";

const char* const colorFragmentSource = R"(in vec4 vtxColor;
out vec4 color;
uniform vec4 modColor;
uniform int useModColor;
void main()
{
    color = (useModColor == 1) ? vtxColor * modColor : vtxColor;
}
)";

// The textured program for many unit squares in one instanced draw: each instance brings its
// model matrix's first three rows and its modulation colour (white when modulation is off), and
// the arithmetic is the textured program's, so the pixels are the same. The modulation is the
// same at every corner, so interpolating it gives every fragment that value exactly; it is not
// declared flat because a software rasteriser fills squares by its faster path only for draws
// without flat inputs.
const char* const batchedVertexSource = R"(layout(location = 0) in vec3 vertexPos;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUV;
layout(location = 3) in vec4 modelRow0;
layout(location = 4) in vec4 modelRow1;
layout(location = 5) in vec4 modelRow2;
layout(location = 6) in vec4 instanceModColor;
uniform mat4 mtxViewProj;
uniform mat3 mtxTexture;
out vec2 vtxUV;
out vec4 vtxColor;
out vec4 vtxModColor;
void main()
{
    mat4 mtxModel = transpose(mat4(modelRow0, modelRow1, modelRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    gl_Position = mtxViewProj * mtxModel * vec4(vertexPos, 1.0);
    vtxUV = (mtxTexture * vec3(vertexUV, 1.0)).xy;
    vtxColor = vertexColor;
    vtxModColor = instanceModColor;
}
)";

// The batched fragment stages: a texture's sample or the vertex colour, times the modulation,
// and a texture's sample alone for squares without modulation (a product with 1 changes nothing).
const char* const batchedTexturedFragmentSource = R"(in vec2 vtxUV;
in vec4 vtxModColor;
out vec4 color;
uniform sampler2D colorTexture;
void main()
{
    color = texture(colorTexture, vtxUV) * vtxModColor;
}
)";

const char* const batchedPlainFragmentSource = R"(in vec2 vtxUV;
out vec4 color;
uniform sampler2D colorTexture;
void main()
{
    color = texture(colorTexture, vtxUV);
}
)";

const char* const batchedColorFragmentSource = R"(in vec4 vtxColor;
in vec4 vtxModColor;
out vec4 color;
void main()
{
    color = vtxColor * vtxModColor;
}
)";

void CheckShaderCompile(GLuint shader, const char* title)
{
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) {
        return;
    }
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 1) {
        return;
    }
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    PlatformMessageBox(title, log.data(), PlatformIconError, false);
}

void CheckProgramLink(GLuint program)
{
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        return;
    }
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength <= 0) {
        return;
    }
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    PlatformMessageBox("Shader Linking Error", log.data(), PlatformIconError, false);
}

// A failed compile or link is reported and start-up goes on with the program id all the same.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);

    const char* vertexParts[] = {shaderVersionLines, vertexSource};
    glShaderSource(vertexShader, 2, vertexParts, nullptr);
    glCompileShader(vertexShader);
    CheckShaderCompile(vertexShader, "Vertex Shader Compilation Error");

    const char* fragmentParts[] = {shaderVersionLines, fragmentSource};
    glShaderSource(fragmentShader, 2, fragmentParts, nullptr);
    glCompileShader(fragmentShader);
    CheckGLError(__LINE__, __FILE__);
    CheckShaderCompile(fragmentShader, "Fragment Shader Compilation Error");

    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    CheckGLError(__LINE__, __FILE__);
    glLinkProgram(program);
    CheckGLError(__LINE__, __FILE__);
    CheckProgramLink(program);

    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

}  // namespace

void CreateShaderPrograms()
{
    // The same sources serve OpenGL 3.3 and OpenGL ES 3.0 (WebGL2), whose shaders must also say
    // how precise their floats are.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    bool openGLES = version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
    shaderVersionLines = openGLES ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    graphicsDevice.texturedProgram = BuildProgram(texturedVertexSource, texturedFragmentSource);
    graphicsDevice.colorProgram = BuildProgram(colorVertexSource, colorFragmentSource);
    graphicsDevice.batchedTexturedProgram = BuildProgram(batchedVertexSource, batchedTexturedFragmentSource);
    graphicsDevice.batchedPlainProgram = BuildProgram(batchedVertexSource, batchedPlainFragmentSource);
    graphicsDevice.batchedColorProgram = BuildProgram(batchedVertexSource, batchedColorFragmentSource);
}

void SetUniformMatrix4(GLuint program, const char* name, bool transpose, const float value[16])
{
    GLint location = glGetUniformLocation(program, name);
    if (location != -1) {
        glUniformMatrix4fv(location, 1, transpose ? GL_TRUE : GL_FALSE, value);
    }
}

void SetUniformInt(GLuint program, const char* name, int value)
{
    GLint location = glGetUniformLocation(program, name);
    if (location != -1) {
        glUniform1i(location, value);
    }
}

void SetUniformVec4(GLuint program, const char* name, float x, float y, float z, float w)
{
    GLint location = glGetUniformLocation(program, name);
    if (location != -1) {
        glUniform4f(location, x, y, z, w);
    }
}
