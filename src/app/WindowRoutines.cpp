/*
 * Holds the process's single routine set, created empty on first use.
 */
#include "app/WindowRoutines.h"

WindowRoutines& CurrentWindowRoutines() {
  static WindowRoutines routines;
  return routines;
}
