# The compiler's text, schema and database layers.
target_link_libraries(${name} PRIVATE tolmorc_lib)
