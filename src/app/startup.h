// Creation of the main window and of every form that lives for the whole run,
// in the order start-up makes them.
#pragma once

class TOpenDlg;

// The program's arguments become the command-line files, each made absolute
// before anything keeps it.
void TakeCommandLine(int argc, char** argv);
// With a splash, each step's text is shown on it as start-up goes.
void CreateProgramForms(TOpenDlg* splash);
// Deletes the forms made above (tests and the probe; the program ends instead).
void DestroyProgramForms();
