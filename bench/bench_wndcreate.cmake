# Window creation is measured against plain Qt 6 Widgets code (Debian qt6-base-dev).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${name} PRIVATE Qt6::Widgets)
