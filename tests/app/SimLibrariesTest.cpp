// The simulator draws no frame, plays no sound and fetches over http:// through a module loaded
// on demand: the program itself must not bring in the window, GL, font, sound or TLS libraries,
// which cost every run its start-up time and most of its memory.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(SimProgram, LoadsNoWindowGlFontSoundOrTlsLibrary) {
    const std::string libs = Output("ldd '" + std::string(GV_SIM_PROGRAM) + "' 2>&1");
    ASSERT_NE(libs.find("libBulletDynamics"), std::string::npos) << libs;  // ldd did list them
    for (const char* lib : {"libSDL2", "libGL", "libOpenGL", "libX11", "libfontconfig", "libfreetype", "libasound",
                            "libpulse", "libssl", "libcrypto", "libcpp-httplib", "libbrotli"})
        EXPECT_EQ(libs.find(lib), std::string::npos) << lib << " in\n" << libs;
}

}  // namespace
