# CMake generated Testfile for 
# Source directory: /work/wt-percall/fuzz
# Build directory: /work/wt-percall/build-full/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[fuzz_seed_corpus.text_stream]=] "/work/wt-percall/build-full/fuzz/text_stream_replay" "/work/wt-percall/fuzz/corpus/text_stream")
set_tests_properties([=[fuzz_seed_corpus.text_stream]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/fuzz/CMakeLists.txt;12;add_test;/work/wt-percall/fuzz/CMakeLists.txt;26;add_fuzz_harness;/work/wt-percall/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_seed_corpus.mark2code]=] "/work/wt-percall/build-full/fuzz/mark2code_replay" "/work/wt-percall/fuzz/corpus/mark2code")
set_tests_properties([=[fuzz_seed_corpus.mark2code]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/fuzz/CMakeLists.txt;12;add_test;/work/wt-percall/fuzz/CMakeLists.txt;27;add_fuzz_harness;/work/wt-percall/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_seed_corpus.code2mark_join]=] "/work/wt-percall/build-full/fuzz/code2mark_join_replay" "/work/wt-percall/fuzz/corpus/code2mark_join")
set_tests_properties([=[fuzz_seed_corpus.code2mark_join]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/fuzz/CMakeLists.txt;12;add_test;/work/wt-percall/fuzz/CMakeLists.txt;28;add_fuzz_harness;/work/wt-percall/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_seed_corpus.code2mark_translate]=] "/work/wt-percall/build-full/fuzz/code2mark_translate_replay" "/work/wt-percall/fuzz/corpus/code2mark_translate")
set_tests_properties([=[fuzz_seed_corpus.code2mark_translate]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/fuzz/CMakeLists.txt;12;add_test;/work/wt-percall/fuzz/CMakeLists.txt;29;add_fuzz_harness;/work/wt-percall/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_seed_corpus.code2mark_collapse]=] "/work/wt-percall/build-full/fuzz/code2mark_collapse_replay" "/work/wt-percall/fuzz/corpus/code2mark_collapse")
set_tests_properties([=[fuzz_seed_corpus.code2mark_collapse]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/fuzz/CMakeLists.txt;12;add_test;/work/wt-percall/fuzz/CMakeLists.txt;30;add_fuzz_harness;/work/wt-percall/fuzz/CMakeLists.txt;0;")
add_test([=[fuzz_seed_corpus.code2mark_chain]=] "/work/wt-percall/build-full/fuzz/code2mark_chain_replay" "/work/wt-percall/fuzz/corpus/code2mark_chain")
set_tests_properties([=[fuzz_seed_corpus.code2mark_chain]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt-percall/fuzz/CMakeLists.txt;12;add_test;/work/wt-percall/fuzz/CMakeLists.txt;31;add_fuzz_harness;/work/wt-percall/fuzz/CMakeLists.txt;0;")
