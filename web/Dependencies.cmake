# The libraries of the browser build, under the target names the desktop build finds, so
# src/CMakeLists.txt names them once for both.
set(SKYWAY_WEB_DEPS "${PROJECT_SOURCE_DIR}/build-web-deps" CACHE PATH
  "Where tools/web/setup.sh built the libraries emscripten has no package for")

# The game catches exceptions (bad data files, shader errors): emscripten's are off by default.
add_compile_options(-fexceptions)

# Header-only libraries come from the host's Debian packages. Only their own folders are put on
# the include path: the host's /usr/include as a whole would shadow emscripten's C library.
set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(entry glm nlohmann stb tiny_gltf.h)
  if(NOT EXISTS "${host_include}/${entry}")
    file(CREATE_LINK "/usr/include/${entry}" "${host_include}/${entry}" SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_include}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_include}")
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE "${host_include}/stb")
add_library(TinyGLTF::TinyGLTF INTERFACE IMPORTED)
target_include_directories(TinyGLTF::TinyGLTF SYSTEM INTERFACE "${host_include}")

set(BULLET_INCLUDE_DIRS "${SKYWAY_WEB_DEPS}/bullet/include")
set(BULLET_LIBRARIES
  "${SKYWAY_WEB_DEPS}/bullet/lib/libBulletDynamics.a"
  "${SKYWAY_WEB_DEPS}/bullet/lib/libBulletCollision.a"
  "${SKYWAY_WEB_DEPS}/bullet/lib/libLinearMath.a")
if(NOT EXISTS "${SKYWAY_WEB_DEPS}/bullet/lib/libBulletDynamics.a")
  message(FATAL_ERROR "Bullet for the browser is missing: run tools/web/build.sh")
endif()
