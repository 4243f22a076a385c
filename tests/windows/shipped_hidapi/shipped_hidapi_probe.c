/* Starts device access with the hidapi.dll of the distribution and reports
 * what CVelmorHid_Init gives, beside hidapi's own start and its error text.
 * The two must agree: the library's start is hidapi's. */
#include <hidapi.h>
#include <stdio.h>

#include "velmorSdk.h"

int main(void) {
    const int32_t init = CVelmorHid_Init();
    const int hidapi = hid_init();
    const wchar_t* error = hid_error(NULL);
    printf("CVelmorHid_Init with the shipped hidapi.dll: %d\n", (int)init);
    printf("hidapi's hid_init: %d (%ls)\n", hidapi, error ? error : L"no error");
    if ((init == 0) != (hidapi == 0)) {
        printf("the library's start does not follow hidapi's\n");
        return 1;
    }
    return 0;
}
