# Loading a resource group is measured against Qt's QUiLoader reading the same dialogs
# from a .ui description (Debian qt6-tools-dev).
find_package(Qt6 REQUIRED COMPONENTS Widgets UiTools)
target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::UiTools)
