# The dialog template reader: templates built byte by byte, and templates of
# ours compiled by the resource compiler at build time.
tavrin_native_test(services_template_tests
  SOURCES
    DialogTemplateTest.cpp
  LIBS services_core)

if(TAVRIN_NATIVE)
  find_program(TAVRIN_TEMPLATES_WRC wrc)
  if(TAVRIN_TEMPLATES_WRC)
    set(templates_res ${CMAKE_CURRENT_BINARY_DIR}/FormsTemplates.res)
    add_custom_command(OUTPUT ${templates_res}
      COMMAND ${TAVRIN_TEMPLATES_WRC} -I${CMAKE_SOURCE_DIR} -o ${templates_res}
              ${CMAKE_CURRENT_SOURCE_DIR}/FormsTemplates.rc
      DEPENDS FormsTemplates.rc FormsTemplates.h
              ${CMAKE_SOURCE_DIR}/resources/Options.rc ${CMAKE_SOURCE_DIR}/resources/ResourceIds.h)
    add_custom_target(services_templates_res DEPENDS ${templates_res})
    tavrin_native_test(services_compiled_template_tests
      SOURCES
        CompiledTemplateTest.cpp
        ResFile.cpp
      LIBS services_core)
    add_dependencies(services_compiled_template_tests services_templates_res)
    target_compile_definitions(services_compiled_template_tests PRIVATE
      TAVRIN_FORMS_TEMPLATES_RES="${templates_res}")
  else()
    message(STATUS "wrc not found: the compiled-template tests are not built")
  endif()
endif()

tavrin_wine_gtest(services_template_wine_tests
  SOURCES
    FormsWinTestMain.cpp
    DialogResourceTest.cpp
  LIBS services_win
  RC FormsTemplates.rc)
