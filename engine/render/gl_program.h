#pragma once
// Shader programs of the GL renderer, with plain types so that no GL header
// reaches beyond the renderer's sources.

#include <string>

namespace ws {

// Compiles and links a vertex and fragment shader; 0 with `error` set when
// the driver refuses them.
unsigned gl_compile_program(const char* vertex_source, const char* fragment_source, std::string& error);

} // namespace ws
