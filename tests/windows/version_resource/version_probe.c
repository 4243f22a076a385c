/* Reads a file's version resource as Windows' file properties and
 * installers read it, and checks it against the version, the copyright line
 * and the file type (dll or app) given:
 * version_probe FILE VERSION COPYRIGHT TYPE. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

static void expect_text(void* info, const char* name, const char* expected) {
    char query[128];
    char* value = NULL;
    UINT length = 0;
    snprintf(query, sizeof query, "\\StringFileInfo\\040904B0\\%s", name);
    if (!VerQueryValueA(info, query, (void**)&value, &length) || length == 0) {
        printf("%s: missing\n", name);
        ++failures;
    } else if (expected != NULL && strcmp(value, expected) != 0) {
        printf("%s: \"%s\", expected \"%s\"\n", name, value, expected);
        ++failures;
    } else {
        printf("%s: %s\n", name, value);
    }
}

int main(int argc, char** argv) {
    if (argc != 5) {
        printf("usage: version_probe FILE VERSION COPYRIGHT dll|app\n");
        return 2;
    }
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    void* info = size > 0 ? malloc(size) : NULL;
    if (info == NULL || !GetFileVersionInfoA(argv[1], 0, size, info)) {
        printf("%s has no version resource\n", argv[1]);
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    unsigned major = 0, minor = 0, patch = 0;
    sscanf(argv[2], "%u.%u.%u", &major, &minor, &patch);
    if (!VerQueryValueA(info, "\\", (void**)&fixed, &length) || fixed->dwFileVersionMS != (DWORD)MAKELONG(minor, major) ||
        fixed->dwFileVersionLS != (DWORD)MAKELONG(0, patch) || fixed->dwProductVersionMS != fixed->dwFileVersionMS ||
        fixed->dwProductVersionLS != fixed->dwFileVersionLS) {
        printf("the fixed file and product versions are not %s.0\n", argv[2]);
        ++failures;
    }
    DWORD type = strcmp(argv[4], "app") == 0 ? VFT_APP : VFT_DLL;
    if (fixed != NULL && fixed->dwFileType != type) {
        printf("the file type is %lu, expected %lu\n", (unsigned long)fixed->dwFileType, (unsigned long)type);
        ++failures;
    }
    expect_text(info, "FileVersion", argv[2]);
    expect_text(info, "ProductVersion", argv[2]);
    expect_text(info, "ProductName", "velmorSdk");
    expect_text(info, "LegalCopyright", argv[3]);
    expect_text(info, "FileDescription", NULL);
    free(info);
    return failures == 0 ? 0 : 1;
}
