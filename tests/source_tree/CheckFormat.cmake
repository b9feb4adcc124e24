# Fails when a C++ file below ROOT is not laid out as ROOT's .clang-format says.
# cmake -DROOT=<folder> -P CheckFormat.cmake
find_program(clang_format clang-format REQUIRED)
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
# Build folders sit inside the source tree and hold generated code.
list(FILTER sources EXCLUDE REGEX "^(build[^/]*|\\.[^/]*)/")
list(TRANSFORM sources PREPEND ${ROOT}/)
execute_process(COMMAND ${clang_format} --dry-run --Werror ${sources} RESULT_VARIABLE failed ERROR_VARIABLE found)
if(failed)
  message(FATAL_ERROR "not laid out as .clang-format says (clang-format -i FILE):\n${found}")
endif()
