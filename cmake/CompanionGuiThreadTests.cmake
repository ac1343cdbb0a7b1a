# The window test cases of the companion programs (the assignment program,
# the assignment client, the label program's exchange, the release dialog,
# the controller's tray program) in which threads of their own meet the GUI
# thread: a log-in check, a link or request thread that answers into a
# window, a job server served beside the toolkit's loop, a signal thread
# that waits for the GUI thread. The ThreadSanitizer build runs them once
# more, as it runs kelo's (kelo_add_gui_thread_test); a program this
# configuration does not make is passed over.
set(KELO_COMPANION_GUI_THREAD_CASES
  orlan_window_tests "LoginDialogTest.*:OrlanAuditTrail.*"
  orlan_integration_window_tests "OrlanJobServerWindowTest.*"
  keloassign_window_tests "PatientViewTest.ASearchListsThePatientsLastFirstAndAsksForTheTopOnesCharges:UpdateCheckTest.*"
  label_exchange_window_tests "LabelJobServerWindowTest.*"
  release_window_tests "ReleaseDialogTest.HostFillsTheProcessPageAndOkWaitsForTheMandatoryOnes:ReleaseDialogTest.LoadIsAssembledFromThePackedLoadAndScans"
  release_flow_tests "ReleaseFlowTest.AGrantedReleaseReturnsItsResultAndWaitsForTheLabelProgram"
  controller_tray_tests "ControllerProgramTest.SecondStartEndsSilentlyAndTheSignalReachesTheFirst")

# Called once every folder has made its targets.
function(kelo_add_companion_gui_thread_tests)
  set(cases ${KELO_COMPANION_GUI_THREAD_CASES})
  while(cases)
    list(POP_FRONT cases target filter)
    if(TARGET ${target})
      kelo_add_gui_thread_test(${target} "${filter}")
    endif()
  endwhile()
endfunction()
