// Blending and the depth test, switched only where a draw's pixels depend on them, and the
// clears.

#include "GraphicsInternal.h"

#include "Platform/Platform.h"

#include <algorithm>
#include <cstring>

namespace {

// Beyond this many squares or line vertices kept, the depth buffer is made exact at once, so a
// frame of very many draws keeps no more than a few megabytes.
constexpr size_t MaxKeptSquares = 65536;
constexpr size_t MaxKeptLineVertices = 65536;

void SetBlending(bool on)
{
    if (on == graphicsDevice.blendOn) {
        return;
    }
    graphicsDevice.blendOn = on;
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void SetDepthTest(bool on)
{
    if (on == graphicsDevice.depthTestOn) {
        return;
    }
    graphicsDevice.depthTestOn = on;
    if (on) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

DepthStep NewStep(DepthStep::Kind kind)
{
    DepthStep step = {};
    step.kind = kind;
    glGetIntegerv(GL_VIEWPORT, step.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, step.scissor);
    std::memcpy(step.viewProjection, graphicsDevice.viewProjection, sizeof(step.viewProjection));
    return step;
}

void ForgetDepthSteps()
{
    graphicsDevice.depthSteps.clear();
    graphicsDevice.depthSquares.clear();
    graphicsDevice.depthLines.clear();
}

void ReplayLines(const DepthStep& step)
{
    GLuint program = graphicsDevice.colorProgram;
    glUseProgram(program);
    SetUniformMatrix4(program, "mtxViewProj", false, step.viewProjection);
    glBindVertexArray(graphicsDevice.lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, graphicsDevice.lineVertexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    for (size_t done = 0; done < step.count; done += LineBatchVertices) {
        size_t part = std::min<size_t>(step.count - done, LineBatchVertices);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(part * LineVertexBytes),
                        &graphicsDevice.depthLines[step.first + done]);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(part));
    }
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}

// A colour buffer like the window's and the deepest depth buffer the driver completes.
bool CreateDepthTarget(int width, int height)
{
    DeleteDepthTarget();
    glGenFramebuffers(1, &graphicsDevice.depthFramebuffer);
    glGenRenderbuffers(1, &graphicsDevice.depthColorBuffer);
    glGenRenderbuffers(1, &graphicsDevice.depthDepthBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, graphicsDevice.depthFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, graphicsDevice.depthColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              graphicsDevice.depthColorBuffer);
    bool complete = false;
#ifdef __EMSCRIPTEN__
    // OpenGL ES has no 32-bit integer depth; its float one is as deep.
    const GLenum deepest = GL_DEPTH_COMPONENT32F;
#else
    const GLenum deepest = GL_DEPTH_COMPONENT32;
#endif
    for (GLenum format : {deepest, GLenum(GL_DEPTH_COMPONENT24), GLenum(GL_DEPTH_COMPONENT16)}) {
        glBindRenderbuffer(GL_RENDERBUFFER, graphicsDevice.depthDepthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  graphicsDevice.depthDepthBuffer);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            break;
        }
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A format the driver refuses leaves an error behind that is no fault of a draw.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!complete) {
        DeleteDepthTarget();
        return false;
    }
    graphicsDevice.depthTargetWidth = width;
    graphicsDevice.depthTargetHeight = height;
    return true;
}

// Copies the whole of one framebuffer's colour to the other's, whatever the scissor.
void CopyColor(GLuint from, GLuint to, int width, int height)
{
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
}

// Moves the frame drawn so far into the renderer's framebuffer and draws on there. Without one
// (a driver that completes none) the frame stays in the window, where the depth test passes
// every fragment, and the draws at other depths simply land in draw order.
void DrawIntoDepthTarget()
{
    if (graphicsDevice.drawingToDepthTarget) {
        return;
    }
    int width = ExtentsWidth();
    int height = ExtentsHeight();
    bool sized = graphicsDevice.depthFramebuffer != 0 && graphicsDevice.depthTargetWidth == width &&
                 graphicsDevice.depthTargetHeight == height;
    if (!sized && !CreateDepthTarget(width, height)) {
        if (!graphicsDevice.depthTargetReported) {
            graphicsDevice.depthTargetReported = true;
            PlatformDebugOutput("The driver made no framebuffer with a depth buffer; draws at other depths "
                                "are drawn in order.\n");
        }
        return;
    }
    CopyColor(0, graphicsDevice.depthFramebuffer, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, graphicsDevice.depthFramebuffer);
    graphicsDevice.drawingToDepthTarget = true;
    CheckGLError(__LINE__, __FILE__);
}

void DrawIntoWindow()
{
    if (graphicsDevice.drawingToDepthTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        graphicsDevice.drawingToDepthTarget = false;
    }
}

// Writes into the depth buffer what the kept draws and clears would have written, and turns the
// depth test on for the draws to come.
void MakeDepthExact()
{
    DrawIntoDepthTarget();
    GLint viewport[4];
    GLint scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    SetDepthTest(true);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    GLint viewProjectionLocation = glGetUniformLocation(graphicsDevice.batchedColorProgram, "mtxViewProj");
    for (const DepthStep& step : graphicsDevice.depthSteps) {
        glViewport(step.viewport[0], step.viewport[1], step.viewport[2], step.viewport[3]);
        glScissor(step.scissor[0], step.scissor[1], step.scissor[2], step.scissor[3]);
        if (step.kind == DepthStep::Clear) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else if (step.kind == DepthStep::Lines) {
            ReplayLines(step);
        } else {
            glUseProgram(graphicsDevice.batchedColorProgram);
            glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, step.viewProjection);
            DrawInstances(step.meshVertexBuffer, step.meshVertexCount,
                          &graphicsDevice.depthSquares[step.first], static_cast<int>(step.count));
        }
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    CheckGLError(__LINE__, __FILE__);
    ForgetDepthSteps();
    graphicsDevice.depthExact = true;
}

// Whether a draw may go on without the depth test; a draw that may not makes the depth buffer
// exact first.
bool DepthTestSkipped(bool flat, size_t kept, size_t adding, size_t most)
{
    if (!graphicsDevice.depthExact && (!flat || kept + adding > most)) {
        MakeDepthExact();
    }
    SetDepthTest(graphicsDevice.depthExact);
    return !graphicsDevice.depthExact;
}

}  // namespace

void ClearColorAndDepth()
{
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    bool whole = scissor[0] <= 0 && scissor[1] <= 0 && scissor[0] + scissor[2] >= ExtentsWidth() &&
                 scissor[1] + scissor[3] >= ExtentsHeight();
    if (whole) {
        // What the depth buffer holds from here on is known without clearing it.
        DrawIntoWindow();
        glClear(GL_COLOR_BUFFER_BIT);
        ForgetDepthSteps();
        graphicsDevice.depthExact = false;
    } else if (graphicsDevice.depthExact) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
        graphicsDevice.depthSteps.push_back(NewStep(DepthStep::Clear));
    }
}

void PrepareSquaresDraw(bool flat, bool blended, GLuint meshVertexBuffer, GLsizei meshVertexCount,
                        const QuadInstance* instances, int count)
{
    SetBlending(blended);
    std::vector<QuadInstance>& kept = graphicsDevice.depthSquares;
    if (!DepthTestSkipped(flat, kept.size(), static_cast<size_t>(count), MaxKeptSquares)) {
        return;
    }
    DepthStep step = NewStep(DepthStep::Squares);
    step.meshVertexBuffer = meshVertexBuffer;
    step.meshVertexCount = meshVertexCount;
    step.first = kept.size();
    step.count = static_cast<size_t>(count);
    kept.insert(kept.end(), instances, instances + count);
    graphicsDevice.depthSteps.push_back(step);
}

void PrepareLinesDraw(bool flat, const LineVertex* vertices, uint32_t count)
{
    SetBlending(true);
    std::vector<LineVertex>& kept = graphicsDevice.depthLines;
    if (!DepthTestSkipped(flat, kept.size(), count, MaxKeptLineVertices)) {
        return;
    }
    DepthStep step = NewStep(DepthStep::Lines);
    step.first = kept.size();
    step.count = count;
    kept.insert(kept.end(), vertices, vertices + count);
    graphicsDevice.depthSteps.push_back(step);
}

void KeepDepthWithoutMesh(GLuint meshVertexBuffer)
{
    for (const DepthStep& step : graphicsDevice.depthSteps) {
        if (step.kind == DepthStep::Squares && step.meshVertexBuffer == meshVertexBuffer) {
            MakeDepthExact();
            return;
        }
    }
}

void DeleteDepthTarget()
{
    if (graphicsDevice.depthFramebuffer == 0) {
        return;
    }
    DrawIntoWindow();
    glDeleteFramebuffers(1, &graphicsDevice.depthFramebuffer);
    glDeleteRenderbuffers(1, &graphicsDevice.depthColorBuffer);
    glDeleteRenderbuffers(1, &graphicsDevice.depthDepthBuffer);
    graphicsDevice.depthFramebuffer = 0;
    graphicsDevice.depthColorBuffer = 0;
    graphicsDevice.depthDepthBuffer = 0;
    graphicsDevice.depthTargetWidth = 0;
    graphicsDevice.depthTargetHeight = 0;
}

void GraphicsFrameEnd()
{
    FlushQuads();
    if (graphicsDevice.drawingToDepthTarget) {
        CopyColor(graphicsDevice.depthFramebuffer, 0, graphicsDevice.depthTargetWidth,
                  graphicsDevice.depthTargetHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, graphicsDevice.depthFramebuffer);
        CheckGLError(__LINE__, __FILE__);
    }
}
