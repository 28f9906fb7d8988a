# One static library per layer of the core, with the include paths that keep
# the layers apart.
#
# Includes name a header by its folder under src/ ("Engines/CSV/DirtyCSVParser.h").
# src/ itself is on nobody's include path. Instead each layer has two views in
# the build tree, made of links into its folder:
#   own     the whole folder, seen only by the layer's own sources;
#   public  the headers the layer lists, seen by whoever links it.
# So a layer can include its own internal headers and the public headers of the
# layers it links, and an include of anything else (a layer above, a layer
# beside, another layer's internals) fails to compile.

# tallyfold_layer_views(target FOLDER folder [HEADERS public headers... | ALL_HEADERS])
# Gives an existing target the two views of its folder: the whole folder for
# its own sources, the listed headers (or every header of the folder and its
# subfolders) for whoever links it.
function(tallyfold_layer_views target)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "ALL_HEADERS" "FOLDER" "HEADERS")
    set(folder ${PROJECT_SOURCE_DIR}/src/${LAYER_FOLDER})
    set(views ${PROJECT_BINARY_DIR}/layer-views/${target})
    if(LAYER_ALL_HEADERS)
        file(GLOB_RECURSE LAYER_HEADERS RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*.h)
    endif()

    set(own ${views}/own/${LAYER_FOLDER})
    get_filename_component(own_parent ${own} DIRECTORY)
    file(MAKE_DIRECTORY ${own_parent})
    file(REMOVE ${own})
    file(CREATE_LINK ${folder} ${own} SYMBOLIC)

    # Links to single files only, so clearing the folder never reaches the sources.
    file(REMOVE_RECURSE ${views}/public)
    file(MAKE_DIRECTORY ${views}/public/${LAYER_FOLDER})
    foreach(header IN LISTS LAYER_HEADERS)
        if(NOT EXISTS ${folder}/${header})
            message(FATAL_ERROR "${target}: public header ${LAYER_FOLDER}/${header} does not exist")
        endif()
        get_filename_component(header_folder ${views}/public/${LAYER_FOLDER}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${header_folder})
        file(CREATE_LINK ${folder}/${header} ${views}/public/${LAYER_FOLDER}/${header} SYMBOLIC)
    endforeach()

    target_include_directories(${target} PRIVATE ${views}/own INTERFACE ${views}/public)
    set_target_properties(${target} PROPERTIES TALLYFOLD_OWN_VIEW ${views}/own)
endfunction()

# tallyfold_add_layer(target FOLDER folder SOURCES files... [HEADERS public headers...] [LINKS libraries...])
# A static library of one layer. LINKS are linked PRIVATEly: a layer passes
# none of its own dependencies on.
function(tallyfold_add_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "FOLDER" "SOURCES;HEADERS;LINKS")
    add_library(${target} STATIC ${LAYER_SOURCES})
    tallyfold_layer_views(${target} FOLDER ${LAYER_FOLDER} HEADERS ${LAYER_HEADERS})
    target_link_libraries(${target} PRIVATE tallyfold_warnings tallyfold_strict_warnings ${LAYER_LINKS})
    set_target_properties(${target} PROPERTIES TALLYFOLD_LAYER_LINKS "${LAYER_LINKS}")
    set_property(GLOBAL APPEND PROPERTY TALLYFOLD_LAYERS ${target})
endfunction()

# tallyfold_see_internals(target layers...): a test or benchmark of these layers
# may include their internal headers too.
function(tallyfold_see_internals target)
    foreach(layer IN LISTS ARGN)
        get_target_property(view ${layer} TALLYFOLD_OWN_VIEW)
        target_include_directories(${target} PRIVATE ${view})
        target_link_libraries(${target} PRIVATE ${layer})
    endforeach()
endfunction()
