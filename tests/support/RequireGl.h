#pragma once
// The GL tests need an OpenGL context. Where GL is required (the build's default, and
// GV_REQUIRE_GL=1 in the environment, as ./test.sh sets) no context, or a renderer that cannot be
// made (a shader that does not compile), fails the test instead of hiding it; GV_REQUIRE_GL=0
// lets them skip on a machine without GL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace gvtest {

inline bool GlRequired() {
    if (const char* v = std::getenv("GV_REQUIRE_GL"); v && *v) return std::string(v) != "0";
#ifdef GV_REQUIRE_GL_BY_DEFAULT
    return true;
#else
    return false;
#endif
}

}  // namespace gvtest

// GV_NO_GL("no context: " << why); in a test or its SetUp: skips, or fails when GL is required.
#define GV_NO_GL(why)                                                                          \
    do {                                                                                       \
        if (gvtest::GlRequired()) GTEST_FAIL() << "OpenGL is required here (GV_REQUIRE_GL=0 lets this skip), but " << why; \
        GTEST_SKIP() << why;                                                                   \
    } while (0)
