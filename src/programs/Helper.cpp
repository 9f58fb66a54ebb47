#include "helper/LeanMain.h"

int main(int argc, char** argv) { return LeanMain(argc, argv); }
