kletko_qtest(form_size_test
  LIBS kletko_dialogs kletko_modal_driver kletko_caption_room SOURCES form_size_test.cpp)
