#pragma once

class QDialog;

// Enter, Return and Escape close the dialog wherever the focus is.
void AddCloseKeys(QDialog* dialog);
