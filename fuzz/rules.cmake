# Fuzz targets over the catalogue, the dialog's rules and the command's input.
ean128_fuzz_target(catalogue_fuzz catalogue_fuzz.cpp)
target_link_libraries(catalogue_fuzz PRIVATE ean128_catalogue)
ean128_fuzz_target(numeric_value_fuzz numeric_value_fuzz.cpp)
target_link_libraries(numeric_value_fuzz PRIVATE ean128_catalogue)
ean128_fuzz_target(field_rules_fuzz field_rules_fuzz.cpp)
target_link_libraries(field_rules_fuzz PRIVATE ean128_field_editor)
ean128_fuzz_target(cli_input_fuzz cli_input_fuzz.cpp)
target_link_libraries(cli_input_fuzz PRIVATE ean128_cli_core)
