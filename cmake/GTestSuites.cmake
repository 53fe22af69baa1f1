# Run by CTest before it runs the tests (through the test directory's TEST_INCLUDE_FILES):
# registers one test per suite of a GoogleTest executable, each suite's tests run in one
# process. For executables of many short tests, where starting a process for each test cost
# more than the tests themselves (half a second each under the sanitizers).
# Input: FERROLIN_SUITES_EXECUTABLE, FERROLIN_SUITES_LABEL.
if(NOT EXISTS "${FERROLIN_SUITES_EXECUTABLE}")
    get_filename_component(name "${FERROLIN_SUITES_EXECUTABLE}" NAME)
    add_test("${name}_NOT_BUILT" "${name}_NOT_BUILT")
    return()
endif()

# Listing the tests draws nothing: no display, no graphics driver.
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QT_QPA_OFFSCREEN_NO_GLX} 1)
execute_process(COMMAND "${FERROLIN_SUITES_EXECUTABLE}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FERROLIN_SUITES_EXECUTABLE} did not list its tests (${result}):\n${errors}")
endif()

# A suite's line is its name and a dot at the start of the line ("Pages/PageTest." for a
# parameterised one, with a comment after it); its tests' lines are indented.
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        add_test("${suite}" "${FERROLIN_SUITES_EXECUTABLE}" "--gtest_filter=${suite}.*")
        set_tests_properties("${suite}" PROPERTIES
            ENVIRONMENT QT_QPA_PLATFORM=offscreen
            ENVIRONMENT_MODIFICATION QT_QPA_OFFSCREEN_NO_GLX=set:1
            LABELS "${FERROLIN_SUITES_LABEL}")
    endif()
endforeach()
