kletko_qtest(about_help_test
  LIBS kletko_dialogs kletko_modal_driver SOURCES about_help_test.cpp)
