kletko_qtest(form_size_test
  LIBS kletko_dialogs kletko_modal_driver SOURCES form_size_test.cpp)
