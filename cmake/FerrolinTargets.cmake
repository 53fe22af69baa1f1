# Helpers that give every target of the project the same flags, and let each folder
# grow by adding files rather than by editing lists.

add_library(ferrolin_options INTERFACE)
target_compile_options(ferrolin_options INTERFACE -Wall -Wextra -Werror)
# Every target sees the same Qt modules and the same definitions, so that all of them can
# reuse one precompiled header (GCC rejects a header built under other definitions).
target_link_libraries(ferrolin_options INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Threads::Threads)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildPaths.h.in
    ${PROJECT_BINARY_DIR}/generated/BuildPaths.h @ONLY)
target_include_directories(ferrolin_options INTERFACE ${PROJECT_BINARY_DIR}/generated)

if(FERROLIN_SANITIZE)
    # -O1 and line tables keep sanitizer reports readable (file and line in every frame)
    # while compiling far faster than -O2 with full debug information. They come after the
    # build type's flags, so they win.
    target_compile_options(ferrolin_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
        -O1 -g1)
    target_link_options(ferrolin_options INTERFACE -fsanitize=address,undefined)
endif()

# One precompiled header of the heavy Qt and standard headers, built once and reused.
add_library(ferrolin_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(ferrolin_pch PUBLIC ferrolin_options)
target_precompile_headers(ferrolin_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(ferrolin_use_pch target)
    target_precompile_headers(${target} REUSE_FROM ferrolin_pch)
endfunction()

# ferrolin_library(<name> DIR <folder> [LIBS <libs...>])
# A static library of every .cpp file under <folder>; its headers are included as
# "<folder relative to the source root>/Name.h". An empty folder yields an interface library.
function(ferrolin_library name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
    if(sources)
        add_library(${name} STATIC ${sources} ${headers})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ferrolin_options ${ARG_LIBS})
        ferrolin_use_pch(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ferrolin_options ${ARG_LIBS})
    endif()
endfunction()

# ferrolin_test(<name> DIR <folder> LIBS <libs...>)
# One GoogleTest executable of every .cpp under <folder>, each test registered with CTest.
function(ferrolin_test name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(${name} PRIVATE ferrolin_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
    ferrolin_use_pch(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FERROLIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        TIMEOUT 300)
endfunction()
