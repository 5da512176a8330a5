# Compiles the files named in a resource manifest into a library.
#
# Included, it offers tanzuri_add_embedded_resources(); run as a script
# (cmake -DMANIFEST=... -DRESOURCES_DIR=... -DOUTPUT=... -P embed.cmake) it
# writes OUTPUT, a C++ file whose file-scope assembly includes every resource
# with .incbin and whose table describes them for EmbeddedResources().
#
# A manifest line is "TYPE NAME FILE": TYPE is BITMAP (RT_BITMAP, the .bmp
# without its 14-byte file header, as Windows stores a bitmap resource), ICON
# (RT_GROUP_ICON, the whole .ico file), a number, or an upper-case type name
# such as JPEG or WAVE (the file's bytes unchanged); NAME is a number from 1 to
# 65535 or an upper-case name; FILE is relative to the resources folder.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)  # the policies of the build, before the functions are defined
endif()

set(TANZURI_BITMAP_FILE_HEADER 14)
set(TANZURI_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# Sets <prefix>_COUNT and, for i from 0, <prefix>_<i>_TYPE_NUMBER (empty for a
# named type), _TYPE_NAME, _NAME_NUMBER (empty for a named resource), _NAME,
# _FILE (absolute), _SKIP (bytes left out at the start) and _SIZE.
function(tanzuri_read_resource_manifest manifest resources_dir prefix)
  if(NOT EXISTS "${manifest}")
    message(FATAL_ERROR "Resource manifest ${manifest} does not exist")
  endif()
  if("${resources_dir}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "Resource folder ${resources_dir}: quotes and backslashes are not supported")
  endif()
  file(STRINGS "${manifest}" lines)
  set(count 0)
  set(line_number 0)
  set(seen "")
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    set(where "${manifest}:${line_number}")
    if(NOT line MATCHES "^([^ \t]+)[ \t]+([^ \t]+)[ \t]+([^ \t]+)$")
      message(FATAL_ERROR "${where}: expected \"TYPE NAME FILE\", got \"${line}\"")
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")

    set(type_number "")
    set(type_name "")
    set(skip 0)
    if(type STREQUAL "BITMAP")
      set(type_number 2)
      set(skip ${TANZURI_BITMAP_FILE_HEADER})
    elseif(type STREQUAL "ICON")
      set(type_number 14)
    elseif(type MATCHES "^[0-9]+$")
      if(NOT type MATCHES "^0*[0-9]?[0-9]?[0-9]?[0-9]?[0-9]$" OR type LESS 1 OR type GREATER 65535)
        message(FATAL_ERROR "${where}: resource type ${type} is not between 1 and 65535")
      endif()
      math(EXPR type_number "${type}")
    elseif(type MATCHES "^[A-Z_][A-Z0-9_]*$")
      set(type_name "${type}")
    else()
      message(FATAL_ERROR "${where}: bad resource type \"${type}\"")
    endif()

    set(name_number "")
    set(name_text "")
    if(name MATCHES "^[0-9]+$")
      if(NOT name MATCHES "^0*[0-9]?[0-9]?[0-9]?[0-9]?[0-9]$" OR name LESS 1 OR name GREATER 65535)
        message(FATAL_ERROR "${where}: resource number ${name} is not between 1 and 65535")
      endif()
      math(EXPR name_number "${name}")  # decimal: a leading 0 must not turn into octal
    elseif(name MATCHES "^[A-Z_][A-Z0-9_]*$")
      set(name_text "${name}")
    else()
      message(FATAL_ERROR "${where}: bad resource name \"${name}\" (a number or upper-case letters, digits and _)")
    endif()

    set(key "${type_number}${type_name}/${name_number}${name_text}")
    if(key IN_LIST seen)
      message(FATAL_ERROR "${where}: resource ${type} ${name} is listed twice")
    endif()
    list(APPEND seen "${key}")

    if(NOT path MATCHES "^[A-Za-z0-9_][A-Za-z0-9_.-]*(/[A-Za-z0-9_][A-Za-z0-9_.-]*)*$" OR path MATCHES "(^|/)\\.\\.(/|$)")
      message(FATAL_ERROR "${where}: bad file path \"${path}\" (relative, inside the resources folder)")
    endif()
    set(file "${resources_dir}/${path}")
    if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
      message(FATAL_ERROR "${where}: resource file ${path} is missing (${file})")
    endif()
    file(SIZE "${file}" file_size)
    if(skip GREATER 0)
      file(READ "${file}" magic LIMIT 2 HEX)
      if(NOT magic STREQUAL "424d" OR file_size LESS_EQUAL skip)
        message(FATAL_ERROR "${where}: ${path} is not a BMP file")
      endif()
    endif()
    math(EXPR size "${file_size} - ${skip}")
    if(size EQUAL 0)
      message(FATAL_ERROR "${where}: resource file ${path} is empty")
    endif()

    set(p "${prefix}_${count}")
    set(${p}_TYPE_NUMBER "${type_number}" PARENT_SCOPE)
    set(${p}_TYPE_NAME "${type_name}" PARENT_SCOPE)
    set(${p}_NAME_NUMBER "${name_number}" PARENT_SCOPE)
    set(${p}_NAME "${name_text}" PARENT_SCOPE)
    set(${p}_FILE "${file}" PARENT_SCOPE)
    set(${p}_SKIP "${skip}" PARENT_SCOPE)
    set(${p}_SIZE "${size}" PARENT_SCOPE)
    math(EXPR count "${count} + 1")
  endforeach()
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
endfunction()

function(tanzuri_write_embedded_resources manifest resources_dir output)
  tanzuri_read_resource_manifest("${manifest}" "${resources_dir}" res)

  set(assembly "")
  set(declarations "")
  set(table "")
  if(res_COUNT GREATER 0)
    math(EXPR last "${res_COUNT} - 1")
    foreach(i RANGE ${last})
      set(p res_${i})
      set(symbol "tanzuri_resource_${i}")
      string(APPEND assembly
        "    \"    .globl ${symbol}\\n\"\n"
        "    \"    .hidden ${symbol}\\n\"\n"
        "    \"    .type ${symbol}, %object\\n\"\n"
        "    \"    .balign 16\\n\"\n"
        "    \"${symbol}:\\n\"\n"
        "    \"    .incbin \\\"${${p}_FILE}\\\", ${${p}_SKIP}, ${${p}_SIZE}\\n\"\n"
        "    \"    .size ${symbol}, ${${p}_SIZE}\\n\"\n")
      string(APPEND declarations "extern \"C\" const uint8_t ${symbol}[];\n")

      if(NOT "${${p}_TYPE_NAME}" STREQUAL "")
        set(type "0, \"${${p}_TYPE_NAME}\"")
      else()
        set(type "${${p}_TYPE_NUMBER}, nullptr")
      endif()
      if(NOT "${${p}_NAME}" STREQUAL "")
        set(name "0, \"${${p}_NAME}\"")
      else()
        set(name "${${p}_NAME_NUMBER}, nullptr")
      endif()
      string(APPEND table "    {${type}, ${name}, ${symbol}, ${${p}_SIZE}},\n")
    endforeach()
  endif()

  set(text "// Generated by resources/embed.cmake from ${manifest}; do not edit.\n")
  string(APPEND text "#include \"resources/embedded.h\"\n\n")
  if(res_COUNT GREATER 0)
    string(APPEND text
      "asm(\n"
      "    \"    .pushsection .rodata.tanzuri_resources, \\\"a\\\", %progbits\\n\"\n"
      "${assembly}"
      "    \"    .popsection\\n\");\n\n"
      "${declarations}\n"
      "namespace {\n\n"
      "constexpr EmbeddedResource kResources[] = {\n"
      "${table}"
      "};\n\n"
      "}  // namespace\n\n"
      "std::span<const EmbeddedResource> EmbeddedResources() { return kResources; }\n")
  else()
    string(APPEND text "std::span<const EmbeddedResource> EmbeddedResources() { return {}; }\n")
  endif()
  file(WRITE "${output}" "${text}")
endfunction()

# A static library implementing EmbeddedResources() from the manifest. The
# manifest is read at configure time to learn the files; the table is written
# at build time, again whenever the manifest or any listed file changes.
function(tanzuri_add_embedded_resources target manifest resources_dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  tanzuri_read_resource_manifest(${manifest} ${resources_dir} listed)
  set(files "")
  if(listed_COUNT GREATER 0)
    math(EXPR last "${listed_COUNT} - 1")
    foreach(i RANGE ${last})
      list(APPEND files ${listed_${i}_FILE})
    endforeach()
  endif()

  set(table ${CMAKE_CURRENT_BINARY_DIR}/${target}-table.cpp)
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DRESOURCES_DIR=${resources_dir}
            -DOUTPUT=${table} -P ${TANZURI_EMBED_SCRIPT}
    DEPENDS ${manifest} ${TANZURI_EMBED_SCRIPT} ${files}
    COMMENT "Embedding the resources of ${manifest}"
    VERBATIM
  )
  # The assembler reads the files itself, out of sight of the compiler's
  # dependency scan.
  set_source_files_properties(${table} PROPERTIES OBJECT_DEPENDS "${files}")
  add_library(${target} STATIC ${table})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(variable MANIFEST RESOURCES_DIR OUTPUT)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "embed.cmake: -D${variable}=... is required")
    endif()
  endforeach()
  tanzuri_write_embedded_resources("${MANIFEST}" "${RESOURCES_DIR}" "${OUTPUT}")
endif()
