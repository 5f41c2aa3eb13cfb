# Every library folder has the same shape, so one function builds, installs and tests it:
#   include/   public headers
#   src/       sources, private headers, designer forms and resource files, at any depth
#   tests/     GoogleTest sources

include(GenerateExportHeader)
include(GNUInstallDirs)
include(GoogleTest)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra)
endif()
if(KQ_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)

    add_library(KQSanitizedProgram INTERFACE)
    target_sources(KQSanitizedProgram INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/KQSanitizedProgram.cpp>)
    link_libraries($<BUILD_INTERFACE:KQSanitizedProgram>)
endif()
if(KQ_FUZZ)
    # Coverage for the libraries as well, so that the fuzzers are guided through the code that they test.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# CMake reruns moc and uic only when a file that they have seen changes, so it would miss one that a glob has
# newly found. Such a file causes a new configuration, after which this makes them look again.
function(kq_rescan_sources target)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
endfunction()

# kq_add_library(<target> ALIAS <name> [EXPORT_MACRO <macro>]
#                [PUBLIC <library>...] [PRIVATE <library>...] [TEST_LIBRARIES <library>...])
#
# Makes the library of the current folder, known to hosts as KQ::<name>. With EXPORT_MACRO it is a shared
# library, and the generated header KQ<name>Export.h defines the macro; without, it is header-only.
# The sources in tests/ become the program <name>Tests, each of whose tests runs in a process of its own, and
# which also runs whole.
function(kq_add_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ALIAS;EXPORT_MACRO" "PUBLIC;PRIVATE;TEST_LIBRARIES")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS include/*)

    if(arg_EXPORT_MACRO)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/*.cpp src/*.h src/*.qrc src/*.ui)
        add_library(${target} SHARED ${sources} ${headers})
        kq_rescan_sources(${target})
        set(generated ${CMAKE_CURRENT_BINARY_DIR}/include)
        set(export_header ${generated}/KQ${arg_ALIAS}Export.h)
        generate_export_header(${target} EXPORT_MACRO_NAME ${arg_EXPORT_MACRO} EXPORT_FILE_NAME ${export_header})
        target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS include ${generated}
                       FILES ${headers} ${export_header})
        target_include_directories(${target} PRIVATE src)
        target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
        set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                              INSTALL_RPATH $ORIGIN)
    else()
        add_library(${target} INTERFACE)
        target_sources(${target} INTERFACE FILE_SET HEADERS BASE_DIRS include FILES ${headers})
        target_link_libraries(${target} INTERFACE ${arg_PUBLIC})
    endif()

    target_compile_features(${target} INTERFACE cxx_std_17)
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${arg_ALIAS})
    add_library(KQ::${arg_ALIAS} ALIAS ${target})
    install(TARGETS ${target} EXPORT KQTargets FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/KQ)

    file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp tests/*.h)
    if(KQ_BUILD_TESTS AND tests)
        kq_add_tests(${arg_ALIAS}Tests SOURCES ${tests} LIBRARIES ${target} ${arg_TEST_LIBRARIES})
    endif()
endfunction()

# kq_add_tests(<program> SOURCES <file>... [LIBRARIES <library>...])
function(kq_add_tests program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${program} ${arg_SOURCES})
    kq_rescan_sources(${program})
    target_link_libraries(${program} PRIVATE KQTesting ${arg_LIBRARIES})
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    # The program also passes whole, as a developer runs it on a desktop. xvfb-run picks its display badly when
    # it is started twice at once, so these run one at a time.
    add_test(NAME ${program}.RunWhole COMMAND xvfb-run -a $<TARGET_FILE:${program}>)
    set_tests_properties(${program}.RunWhole PROPERTIES RESOURCE_LOCK xvfb-run TIMEOUT 600)
endfunction()

# kq_starts_program(<caller> <program>)
#
# Lets <caller>, a test program, a benchmark or the tour, start <program>: its path is the text macro
# KQ_PATH_<program>, and <program> is built first.
function(kq_starts_program caller program)
    add_dependencies(${caller} ${program})
    target_compile_definitions(${caller} PRIVATE KQ_PATH_${program}="$<TARGET_FILE:${program}>")
endfunction()

# kq_add_fuzzer(<name> [LIBRARIES <library>...])
#
# Makes the libFuzzer program <name>Fuzzer from <name>.cpp of the current folder, and adds it to the target
# fuzzers. Its seed corpus is corpus/<name>/, and its dictionary, for a format with keywords, dict/<name>.dict.
function(kq_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
    add_executable(${name}Fuzzer ${name}.cpp)
    target_link_libraries(${name}Fuzzer PRIVATE ${arg_LIBRARIES})
    target_link_options(${name}Fuzzer PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name}Fuzzer)
endfunction()
