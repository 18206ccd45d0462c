# Read by ctest after the discovered tests: the tests that move the pointer of the display all the
# tests share, and read it back, never run beside each other.
set_tests_properties(WindowTest.LiveCursorIsInClientPixelsAlsoOutsideTheWindow
                     WindowTest.LiveCursorFollowsAWindowMovedUnderARestingPointer
                     PROPERTIES RESOURCE_LOCK display_pointer)
