# Dragging a control on the canvas is measured against plain Qt 6 Widgets moving a child.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${name} PRIVATE Qt6::Widgets)
