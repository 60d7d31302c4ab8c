#include "platform/render/gl/GlFunctions.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <set>

namespace engine::gl {

#define KC_GL_DEFINE(type, name) type name = nullptr;
KC_GL_FUNCTIONS(KC_GL_DEFINE)
#undef KC_GL_DEFINE

bool loadFunctions(ProcLoader load, std::string& missing) {
    missing.clear();
#define KC_GL_LOAD(type, name)                                                                     \
    name = reinterpret_cast<type>(load("gl" #name));                                               \
    if (!name) {                                                                                   \
        missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);                         \
    }
    KC_GL_FUNCTIONS(KC_GL_LOAD)
#undef KC_GL_LOAD
    return missing.empty();
}

bool initContext(ProcLoader load, std::string& error) {
    std::string missing;
    if (!loadFunctions(load, missing)) {
        error = "OpenGL functions missing: " + missing;
        return false;
    }
    Log::info(std::string("Renderer: ") + reinterpret_cast<const char*>(GetString(GL_RENDERER)) +
              ", " + reinterpret_cast<const char*>(GetString(GL_VERSION)));
    return true;
}

void checkErrors(const char* where) {
    // A broken driver may report the same error every frame; each place speaks once.
    static std::set<std::string> reported;
#ifdef NDEBUG
    // Asking for errors waits for the driver to finish (in a browser, for the GPU process): a
    // release build asks at each place's first frame only, which still reports a lasting fault.
    static std::set<std::string> asked;
    if (!asked.insert(where).second) {
        return;
    }
#endif
    for (int guard = 0; guard < 8; ++guard) {
        GLenum e = GetError();
        if (e == GL_NO_ERROR) {
            return;
        }
        if (reported.insert(where).second) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%04X", e);
            Log::warning(std::string("GL error ") + code + " at " + where);
        }
    }
}

} // namespace engine::gl
