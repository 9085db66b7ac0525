// What a browser does not have, answered as a system without it answers: the callers already
// handle these failures (a program that does not start, a cancel with no descriptor).
#include <EGL/egl.h>
#include <spawn.h>
#include <sys/eventfd.h>

#include <cerrno>

extern "C" {

int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                 char* const[]) {
    return ENOSYS;
}

// SDL links the whole EGL set; a browser's EGL makes window surfaces only (SDL never asks it for
// another here).
EGLSurface eglCreatePbufferSurface(EGLDisplay, EGLConfig, const EGLint*) { return EGL_NO_SURFACE; }

int eventfd(unsigned int, int) {
    errno = ENOSYS;
    return -1;
}

}  // extern "C"
