/*
 * Checks how meshes are staged, named, counted and freed, and which attributes and uniforms the
 * two shader programs expose. Staging state and the mesh registry outlive a single test, so counts
 * are compared with the value at the start and each test frees the meshes it made. Every test runs
 * inside a frame, because starting one also clears staging.
 */
#include "GraphicsTestSupport.h"

#include "KEGraphicsOGL.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

namespace {

void AddTriangles(int count)
{
    for (int i = 0; i < count; ++i) {
        MeshAddTriangle(0, 0, 0xFFFFFFFFu, 0, 0, 1, 0, 0xFFFFFFFFu, 1, 0, 0, 1, 0xFFFFFFFFu, 0, 1);
    }
}

TEST(Mesh, CountsNamesAndTheRegistry)
{
    BeginTestFrame();
    int before = RegisteredMeshCount();

    MeshBegin();
    AddTriangles(3);
    Mesh* unnamed = MeshEnd(nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->vertexCount, 9u);
    // The default name takes its number from the registry count before the mesh was added: with 4
    // registered, it is "Mesh4".
    EXPECT_EQ(std::string(unnamed->name), "Mesh" + std::to_string(before));
    EXPECT_EQ(RegisteredMeshCount(), before + 1);

    // Longer than a name may be: the first 511 characters are kept. The differing first letter
    // shows that the cut is made at the end.
    std::string longName(600, 'n');
    longName[0] = 'L';
    MeshBegin();
    AddTriangles(1);
    Mesh* named = MeshEnd(longName.c_str());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(std::string(named->name), longName.substr(0, 511));

    // Freeing null must leave the registry alone; of the two meshes added, only the unnamed one is
    // gone at the next check.
    MeshFree(nullptr);
    MeshFree(unnamed);
    EXPECT_EQ(RegisteredMeshCount(), before + 1);
    MeshFree(named);
    EXPECT_EQ(RegisteredMeshCount(), before);
    EndTestFrame();
}

TEST(Mesh, StagingKeepsItsLimitAndItsTriangles)
{
    BeginTestFrame();

    // Not building: triangles are dropped.
    AddTriangles(2);
    MeshBegin();
    EXPECT_EQ(MeshEnd(nullptr), nullptr);

    // An empty end leaves the building flag on, so later triangles still count.
    AddTriangles(MeshStagingTriangles + 5);
    Mesh* full = MeshEnd("full");
    ASSERT_NE(full, nullptr);
    // The five triangles past the limit are dropped, while those staged before them still make a
    // mesh.
    EXPECT_EQ(full->vertexCount, static_cast<uint32_t>(MeshStagingTriangles * 3));

    // A successful end stops building.
    AddTriangles(1);
    EXPECT_EQ(MeshEnd(nullptr), nullptr);

    // A mesh left unfinished at the end of a frame is gone in the next.
    MeshBegin();
    AddTriangles(4);
    EndTestFrame();
    BeginTestFrame();
    MeshBegin();
    AddTriangles(1);
    Mesh* next = MeshEnd(nullptr);
    ASSERT_NE(next, nullptr);
    // One triangle gives 3 vertices; had the four left over survived, there would be 15.
    EXPECT_EQ(next->vertexCount, 3u);

    MeshFree(full);
    MeshFree(next);
    EndTestFrame();
}

// Returns the program left bound by the last draw, which is how the test gets at program ids
// without asking the renderer for them.
GLint CurrentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

TEST(ShaderPrograms, CarryTheirAttributeAndUniformNames)
{
    BeginTestFrame();
    Mesh* square = CreateUnitSquareMesh(0xFFFFFFFFu);
    // The textured program is the one a draw of its own uses.
    SetQuadBatching(false);
    DrawMesh(square);
    // Switched back at once, since batching is a global setting that later tests would inherit.
    SetQuadBatching(true);
    GLuint textured = static_cast<GLuint>(CurrentProgram());
    AddLine(0, 0, 0, 0xFFFFFFFFu, 1, 1, 0, 0xFFFFFFFFu);
    FlushLines();
    GLuint color = static_cast<GLuint>(CurrentProgram());
    ASSERT_NE(textured, 0u);
    ASSERT_NE(color, 0u);
    // Were both ids the same, the checks below would examine one program twice.
    ASSERT_NE(textured, color);

    struct Attribute {
        GLuint program;
        const char* name;
        GLint location;
    };
    const Attribute attributes[] = {
        {textured, "vertexPos", 0}, {textured, "vertexColor", 1}, {textured, "vertexUV", 2},
        {color, "vertexPos", 0},    {color, "vertexColor", 1},
    };
    for (const Attribute& a : attributes) {
        EXPECT_EQ(glGetAttribLocation(a.program, a.name), a.location) << a.name;
    }

    const char* texturedUniforms[] = {"mtxModel",   "mtxViewProj", "mtxTexture", "colorTexture",
                                      "useTexture", "modColor",    "useModColor"};
    for (const char* name : texturedUniforms) {
        // OpenGL also answers -1 for a uniform that is declared but has no effect, so each name
        // must really be used by its shader.
        EXPECT_NE(glGetUniformLocation(textured, name), -1) << name;
    }
    const char* colorUniforms[] = {"mtxViewProj", "modColor", "useModColor"};
    for (const char* name : colorUniforms) {
        EXPECT_NE(glGetUniformLocation(color, name), -1) << name;
    }
    // Lines take the model matrix when they are added, so their program has no need of one.
    EXPECT_EQ(glGetUniformLocation(color, "mtxModel"), -1);

    MeshFree(square);
    EndTestFrame();
}

}  // namespace
