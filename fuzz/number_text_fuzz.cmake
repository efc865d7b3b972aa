qvx_add_fuzzer(number_text_fuzz SOURCES number_text_fuzz.cpp LIBS qvx_engine)
