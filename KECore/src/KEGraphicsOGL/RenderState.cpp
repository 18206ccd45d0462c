// Blending and the depth test, switched only where a draw's pixels depend on them, and the
// clears.

#include "GraphicsInternal.h"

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

// Writes into the depth buffer what the kept draws and clears would have written, and turns the
// depth test on for the draws to come.
void MakeDepthExact()
{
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
    WindowExtents e = graphicsDevice.extents;
    bool whole = scissor[0] <= 0 && scissor[1] <= 0 &&
                 scissor[0] + scissor[2] >= TruncateToInt(e.right - e.left) &&
                 scissor[1] + scissor[3] >= TruncateToInt(e.top - e.bottom);
    if (whole) {
        // What the depth buffer holds from here on is known without clearing it.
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
