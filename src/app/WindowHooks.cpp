/*
 * Holds the process's single hook set, built with its defaults on first use.
 */
#include "app/WindowHooks.h"

WindowHooks& Windows() {
  static WindowHooks hooks;
  return hooks;
}
