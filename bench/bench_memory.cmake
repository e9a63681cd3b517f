# Memory figures: the demo program's peak (run as a process of its own) and the framework's
# holdings per variable, template and window, on the real presentation layer (offscreen).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${name} PRIVATE Qt6::Widgets)
if(TARGET tolmodemo)
  add_dependencies(${name} tolmodemo)
  target_compile_definitions(${name} PRIVATE TOLMO_DEMO_DIR="$<TARGET_FILE_DIR:tolmodemo>")
else()
  target_compile_definitions(${name} PRIVATE TOLMO_DEMO_DIR="")
endif()
