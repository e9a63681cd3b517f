# Routing is measured against a Qt signal connected to a lambda (Qt 6 Core, Debian
# qt6-base-dev). The framework runs on the recording fake of the presentation layer, as the
# runtime tests do: the routed road calls none of it, and the window needs no screen.
find_package(Qt6 REQUIRED COMPONENTS Core)
set_target_properties(${name} PROPERTIES AUTOMOC ON)
set_property(TARGET ${name} PROPERTY LINK_LIBRARIES
             tolmo_core tolmo_gui_fake tolmo_test_support benchmark::benchmark Qt6::Core)
