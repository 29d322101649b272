#include "Unit4.h"

namespace kelvaro {

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QDialog(parent) {}

} // namespace kelvaro
