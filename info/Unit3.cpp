#include "Unit3.h"

namespace kelvaro {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QDialog(parent) {}

void TForm3::OpenCatalogue() {}
void TForm3::OpenAbout() {}

} // namespace kelvaro
