# Built only with -DMTVMAKER_FUZZ=ON under clang (CXX=clang++).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "MTVMAKER_FUZZ needs clang: configure with CXX=clang++")
endif()

set(MTV_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
foreach(layer base media lyrics transitions title project pictures)
  target_compile_options(mtv_${layer} PRIVATE -fsanitize=fuzzer-no-link ${MTV_FUZZ_SANITIZERS})
  target_link_options(mtv_${layer} INTERFACE ${MTV_FUZZ_SANITIZERS})
endforeach()

# mtv_fuzz_target(NAME SOURCE file LINKS layer-library...): the libFuzzer
# program NAME in bin/.
function(mtv_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 F "" "SOURCE" "LINKS")
  add_executable(${name} ${F_SOURCE})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${MTV_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LINKS})
endfunction()
