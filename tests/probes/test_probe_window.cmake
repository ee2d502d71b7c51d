# The probe window: its rules natively, the window in the test process under Wine, and the
# window driven by the mouse through tests/ui's ui_demo.exe inside a namespace.
corvane_native_test(probe_window_test SOURCES test_probe_window.cpp)
corvane_wine_gtest(probe_window_wine_test SOURCES test_probe_window_wine.cpp)
corvane_wine_script(probe_window SCRIPT test_probe_window.py)
