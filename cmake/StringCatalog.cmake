# The string-catalog accessors (Localizable, V272, ...), generated at build time from the
# English string tables by cmake/GenerateStringCatalog.cmake: one class a table, one member a key.

# ferrolin_string_catalog(<target> <folder of the English tables>)
# Adds the generated classes to <target>, included as "Extensions/<Class>.h", and the header
# "Extensions/StringCatalogMembers.h" that lists every member for the tests.
function(ferrolin_string_catalog target tables_dir)
    set(generator ${PROJECT_SOURCE_DIR}/cmake/GenerateStringCatalog.cmake)
    set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/string-catalog)
    file(GLOB tables CONFIGURE_DEPENDS ${tables_dir}/*.json)
    set(sources "")
    set(classes "")
    foreach(table IN LISTS tables)
        # "v3.4.1.json" -> table "v3.4.1", class "V341".
        get_filename_component(name ${table} NAME_WLE)
        string(REGEX REPLACE "[^A-Za-z0-9]" "" class "${name}")
        string(SUBSTRING "${class}" 0 1 first)
        string(SUBSTRING "${class}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        set(class "${first}${rest}")
        set(outputs ${output_dir}/Extensions/${class}.h ${output_dir}/Extensions/${class}.cpp)
        add_custom_command(OUTPUT ${outputs}
            COMMAND ${CMAKE_COMMAND} -DMODE=table -DTABLE=${table} -DNAME=${name}
                -DCLASS=${class} -DOUTPUT_DIR=${output_dir}/Extensions -P ${generator}
            DEPENDS ${table} ${generator}
            COMMENT "Generating the string catalog of ${name}"
            VERBATIM)
        list(APPEND sources ${outputs})
        list(APPEND classes ${class})
    endforeach()
    list(JOIN tables "|" table_list)
    list(JOIN classes "|" class_list)
    set(members ${output_dir}/Extensions/StringCatalogMembers.h)
    add_custom_command(OUTPUT ${members}
        COMMAND ${CMAKE_COMMAND} -DMODE=members -DTABLES=${table_list} -DCLASSES=${class_list}
            -DOUTPUT=${members} -P ${generator}
        DEPENDS ${tables} ${generator}
        COMMENT "Generating the list of the string catalog's members"
        VERBATIM)
    # Nothing generated holds Qt meta-objects.
    set_source_files_properties(${sources} ${members} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${sources} ${members})
    target_include_directories(${target} PUBLIC ${output_dir})
endfunction()
