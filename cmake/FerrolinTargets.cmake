# Helpers that give every target of the project the same flags, and let each folder
# grow by adding files rather than by editing lists.

# Off by default so that a release built from source with another compiler does not stop at
# a new warning; scripts/test and scripts/demo (developers and CI) turn it on.
option(FERROLIN_WERROR "Treat compiler warnings as errors" OFF)
option(FERROLIN_UNITY_BUILD "Compile each library and test executable in batches of sources" ON)
set(FERROLIN_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch, unless a target sets its own")
set(FERROLIN_LINKER "" CACHE STRING "Linker for -fuse-ld (mold, lld, bfd); empty: mold or lld when installed")

add_library(ferrolin_options INTERFACE)
target_compile_options(ferrolin_options INTERFACE -Wall -Wextra
    $<$<BOOL:${FERROLIN_WERROR}>:-Werror>)
# Qt modules are linked by each library that uses them, so that a layer sees only its own.
target_link_libraries(ferrolin_options INTERFACE Threads::Threads)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildPaths.h.in
    ${PROJECT_BINARY_DIR}/generated/BuildPaths.h @ONLY)
target_include_directories(ferrolin_options INTERFACE ${PROJECT_BINARY_DIR}/generated)

# A test executable's position-dependent link: each test starts its executable afresh, and a
# position-independent one spends most of its start relocating its data (millions of entries
# under the sanitizers). The app and its tools stay position-independent.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

# Linking the sanitized test executables took much of a build's time with the default linker.
if(NOT FERROLIN_LINKER)
    foreach(candidate mold lld)
        find_program(FERROLIN_${candidate}_PROGRAM NAMES ${candidate} ld.${candidate})
        if(FERROLIN_${candidate}_PROGRAM)
            set(FERROLIN_LINKER ${candidate})
            break()
        endif()
    endforeach()
endif()
if(FERROLIN_LINKER)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=${FERROLIN_LINKER} FERROLIN_LINKER_WORKS_${FERROLIN_LINKER})
    if(FERROLIN_LINKER_WORKS_${FERROLIN_LINKER})
        target_link_options(ferrolin_options INTERFACE -fuse-ld=${FERROLIN_LINKER})
    else()
        message(WARNING "-fuse-ld=${FERROLIN_LINKER} does not work here; using the default linker")
    endif()
endif()

if(FERROLIN_SANITIZE)
    # -O1 and line tables keep sanitizer reports readable (file and line in every frame)
    # while compiling far faster than -O2 with full debug information. They come after the
    # build type's flags, so they win. Test executables take -O0: their long test bodies made
    # the optimiser the larger part of the build, and the code they test keeps -O1.
    target_compile_options(ferrolin_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
        $<IF:$<BOOL:$<TARGET_PROPERTY:FERROLIN_TEST_CODE>>,-O0,-O1> -g1)
    # GCC's uninitialised-use analysis at -O1 over instrumented code reports reads that cannot
    # happen (an empty std::optional's vector, say); the ordinary build keeps the warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(ferrolin_options INTERFACE -Wno-maybe-uninitialized)
    endif()
    target_link_options(ferrolin_options INTERFACE -fsanitize=address,undefined)
    # Each program's own defaults for the runtime (the file says which and why).
    target_sources(ferrolin_options INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp>)
endif()

# ferrolin_qt_strict(<targets...>)
# Qt's strict forms for targets whose code builds with them: text never turns into bytes, a
# QString or a QUrl without saying how, a connection never narrows its arguments, and the
# bare foreach, signals, slots and emit are not taken.
function(ferrolin_qt_strict)
    foreach(target IN LISTS ARGN)
        target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
            QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_FOREACH
            QT_NO_KEYWORDS)
    endforeach()
endfunction()

# ferrolin_unity(<target> [BATCH <n>])
# Compiles the target's sources in batches of <n> (default FERROLIN_UNITY_BATCH_SIZE): the Qt
# headers are parsed once per batch instead of once per file. Names at file scope (anonymous
# namespaces, static functions, using-directives) are shared within a batch, so they must not
# clash across files; a file that cannot share can set the SKIP_UNITY_BUILD_INCLUSION property.
function(ferrolin_unity target)
    cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
    if(NOT ARG_BATCH)
        set(ARG_BATCH ${FERROLIN_UNITY_BATCH_SIZE})
    endif()
    if(FERROLIN_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
        # The batch includes each .cpp file, so GCC takes them for headers and warns about
        # types of their anonymous namespaces used in fixtures and members, as it would in a
        # header shared between files. Within one .cpp file that use is sound.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()

# Platform libraries see the source tree only through this folder, which holds nothing but
# platform/: an include of the app (src/), the tests or the tools does not resolve in a
# platform library, so the build fails when a lower layer reaches for a higher one.
set(FERROLIN_PLATFORM_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/platform-include)
file(MAKE_DIRECTORY ${FERROLIN_PLATFORM_INCLUDE_ROOT})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/platform ${FERROLIN_PLATFORM_INCLUDE_ROOT}/platform SYMBOLIC)

# ferrolin_library(<name> DIR <folder> [LIBS <libs...>] [BATCH <n>])
# A platform library of every .cpp file under <folder>; its headers are included as
# "platform/<folder>/Name.h". An empty folder yields an interface library. Each library
# links the Qt modules it uses through LIBS.
function(ferrolin_library name)
    cmake_parse_arguments(ARG "" "DIR;BATCH" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
    if(sources)
        add_library(${name} STATIC ${sources} ${headers}
            ${PROJECT_SOURCE_DIR}/cmake/PlatformSeesNoApp.cpp)
        target_include_directories(${name} PUBLIC ${FERROLIN_PLATFORM_INCLUDE_ROOT})
        target_link_libraries(${name} PUBLIC ferrolin_options ${ARG_LIBS})
        ferrolin_unity(${name} BATCH ${ARG_BATCH})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${FERROLIN_PLATFORM_INCLUDE_ROOT})
        target_link_libraries(${name} INTERFACE ferrolin_options ${ARG_LIBS})
    endif()
endfunction()

# ferrolin_plugin(<name> DIR <folder> [LIBS <libs...>])
# A part of a platform layer that is loaded on demand (foundation::PluginLibrary): a shared
# module of every .cpp file under <folder>, put in the build tree's "plugins" folder and
# installed in "plugins" next to the executables. It links Qt and its own libraries, never a
# platform library (those are static: it would get copies of their state).
set(FERROLIN_PLUGIN_OUTPUT_DIR ${PROJECT_BINARY_DIR}/plugins)
function(ferrolin_plugin name)
    cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
    add_library(${name} MODULE ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/PlatformSeesNoApp.cpp)
    target_include_directories(${name} PRIVATE ${FERROLIN_PLATFORM_INCLUDE_ROOT})
    target_link_libraries(${name} PRIVATE ferrolin_options ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${FERROLIN_PLUGIN_OUTPUT_DIR})
    ferrolin_unity(${name})
endfunction()

# ferrolin_test(<name> DIR <folder> LIBS <libs...> [BATCH <n>] [ONE_PROCESS_PER_SUITE])
# One GoogleTest executable of every .cpp under <folder>, each test registered with CTest and
# labelled with <folder> (ctest -L journeys). With ONE_PROCESS_PER_SUITE each suite is one
# CTest test (ctest -R <suite>), its tests run in one process: for executables of many short
# tests that do not depend on a fresh process (cmake/GTestSuites.cmake).
function(ferrolin_test name)
    cmake_parse_arguments(ARG "ONE_PROCESS_PER_SUITE" "DIR;BATCH" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(${name} PRIVATE ferrolin_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES FERROLIN_TEST_CODE ON POSITION_INDEPENDENT_CODE OFF)
    ferrolin_unity(${name} BATCH ${ARG_BATCH})
    if(ARG_ONE_PROCESS_PER_SUITE)
        set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
        file(GENERATE OUTPUT ${suites} CONTENT
"set(FERROLIN_SUITES_EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(FERROLIN_SUITES_LABEL ${ARG_DIR})
include([==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites})
        return()
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        # Nothing under test draws with graphics hardware: offscreen, Qt makes no GL context on
        # an X display named in DISPLAY either, so no test process, nor any process it starts,
        # loads a graphics driver (whose doings at exit would decide an outcome).
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
            ENVIRONMENT_MODIFICATION QT_QPA_OFFSCREEN_NO_GLX=set:1 LABELS ${ARG_DIR})
endfunction()
