kletko_qtest(tool_edit_test
  LIBS kletko_dialogs kletko_modal_driver SOURCES tool_edit_test.cpp)
target_include_directories(tool_edit_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/render)
